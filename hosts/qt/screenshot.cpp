#include "hosts/qt/screenshot.h"

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QPushButton>

namespace kr::qt {

std::vector<std::string> PlayScript(HostWindow& host, const script::Script& steps,
                                    const std::string& source) {
    using Kind = script::Step::Kind;
    std::vector<std::string> messages;
    for (const script::Step& step : steps.steps) {
        const std::string where = source + ":" + std::to_string(step.line) + ": ";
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
        case Kind::Png: {
            host.Sync();
            if (host.Shown() == nullptr) {
                messages.push_back(where + "cannot write '" + step.file + "': no window is shown");
            } else if (const Status written = host.Shown()->Surface().WritePng(step.file);
                       !written) {
                messages.push_back(where + written.Message());
            }
            continue;
        }
        case Kind::Dialog:
            host.SetNextDialogEnd(step.answer == script::Step::Answer::Ok ? ui::DialogEnd::Ok
                                  : step.answer == script::Step::Answer::Cancel
                                      ? ui::DialogEnd::Cancel
                                      : ui::DialogEnd::CloseBox);
            continue;
        case Kind::DumpState:
        case Kind::DumpDraw:
            messages.push_back(where + "'" + step.text + "' prints nothing in the Qt host");
            continue;
        }
        if (!handled) {
            messages.push_back(where + "'" + step.text + "' was not handled");
        }
        QCoreApplication::processEvents();
    }
    return messages;
}

bool WriteWindowPng(QWidget& window, const std::string& path, std::string* error) {
    QCoreApplication::processEvents(); // layouts and deferred deletions settle first
    const QImage image = window.grab().toImage();
    if (image.isNull()) {
        if (error != nullptr) {
            *error = "the window could not be rendered";
        }
        return false;
    }
    if (!image.save(QString::fromStdString(path), "PNG")) {
        if (error != nullptr) {
            *error = "cannot write '" + path + "'";
        }
        return false;
    }
    return true;
}

} // namespace kr::qt
