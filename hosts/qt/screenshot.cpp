/*
 * Plays a parsed step list against a HostWindow and turns windows into PNG files. A button or menu
 * step goes through the real Qt widget when that is enabled and otherwise through the host's own
 * call. The outcome gathers in one Played value: warnings for steps passed over, and a failure
 * that ends playing. Queued Qt events are processed after the steps that act on the window, so the
 * next step meets the updated widgets. A png step writes the shown window's own surface, while
 * WriteWindowPng writes the rendered widget.
 */
#include "hosts/qt/screenshot.h"

#include "core/atomic_file.h"
#include "core/message_text.h"

#include <QAction>
#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QPushButton>

namespace kr::qt {

Played PlayScript(HostWindow& host, const script::Script& steps, const std::string& source) {
    using Kind = script::Step::Kind;
    Played played;
    std::vector<std::string>& messages = played.warnings;
    for (const script::Step& step : steps.steps) {
        const std::string where = EscapeForMessage(source) + ":" + std::to_string(step.line) + ": ";
        // Checked before a step rather than after it, so a script whose last step ends the program
        // gets no warning.
        if (host.Ended()) {
            messages.push_back(where + "the program has ended; the remaining steps are skipped");
            break;
        }
        bool handled = true;
        switch (step.kind) {
        case Kind::Button:
            if (QPushButton* button = host.Button(step.a);
                button != nullptr && button->isEnabled()) {
                button->click();
            } else {
                handled = host.PressButton(step.a);
            }
            break;
        case Kind::Menu: {
            const auto actions = host.Actions(step.a);
            // Only the first action with this id is triggered, so one step gives one command.
            if (!actions.empty() && actions.front()->isEnabled()) {
                actions.front()->trigger();
            } else {
                handled = host.ChooseMenu(step.a);
            }
            break;
        }
        case Kind::Click:
            handled = host.ClickClient(step.a, step.b);
            break;
        case Kind::Send:
            handled = host.SendCommand(step.a);
            break;
        case Kind::Paint:
            host.Sync();
            break;
        case Kind::Uncover:
            if (ui::Window* top = host.Shown()) {
                top->InvalidateAll(true);
            }
            break;
        case Kind::Png: {
            host.Sync();
            if (host.Shown() == nullptr) {
                played.failure =
                    Status::Failure(where + "cannot write " + EscapeForMessage(steps.File(step)) +
                                    ": no window is shown");
                return played;
            }
            if (const Status written = host.Shown()->Surface().WritePng(steps.File(step));
                !written) {
                played.failure = written.WithContext(where);
                return played;
            }
            // Goes on with the next step, not just out of the switch: the handled check and the
            // event processing below are passed over.
            continue;
        }
        case Kind::Dialog:
            host.SetNextDialogEnd(script::ToDialogEnd(step.answer));
            continue;
        case Kind::DumpState:
        case Kind::DumpDraw:
            messages.push_back(where + "'" + script::StepText(steps, step) +
                               "' prints nothing in the Qt host");
            continue;
        }
        if (!handled) {
            messages.push_back(where + "'" + script::StepText(steps, step) + "' was not handled");
        }
        QCoreApplication::processEvents();
    }
    return played;
}

Status WriteWindowPng(QWidget& window, const std::string& path) {
    QCoreApplication::processEvents(); // layouts and deferred deletions settle first
    const QImage image = window.grab().toImage();
    if (image.isNull()) {
        return Status::Failure("cannot write " + EscapeForMessage(path) +
                               ": the window could not be rendered");
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // Encoding goes to memory first, so a picture that cannot be encoded never touches the file at
    // path.
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
        return Status::Failure("cannot write " + EscapeForMessage(path) +
                               ": the picture could not be encoded as PNG");
    }
    return WriteFileAtomically(
        path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

} // namespace kr::qt
