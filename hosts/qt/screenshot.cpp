/*
 * Drives the host window from a step script and takes pictures of the result. The input steps hand
 * their work to a Qt widget or to the host and then drain Qt's event queue, so the next step meets
 * the effects of the last. AnswerNextDialog only stores the answer, so a script has to give it
 * before the step that opens the dialog.
 */
#include "hosts/qt/screenshot.h"

#include "core/message_text.h"
#include "hosts/qt/picture_png.h"

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QPushButton>

namespace kr::qt {

void HostTarget::PressButton(int id) {
    if (QPushButton* button = host_.Button(id); button != nullptr && button->isEnabled()) {
        button->click();
    } else {
        host_.PressButton(id);
    }
    QCoreApplication::processEvents();
}

void HostTarget::ChooseMenu(int id) {
    // An id may have several actions; the first one's state decides the route, and it alone is
    // triggered.
    if (const auto actions = host_.Actions(id); !actions.empty() && actions.front()->isEnabled()) {
        actions.front()->trigger();
    } else {
        host_.ChooseMenu(id);
    }
    QCoreApplication::processEvents();
}

void HostTarget::Click(int x, int y) {
    host_.ClickClient(x, y);
    QCoreApplication::processEvents();
}

void HostTarget::Send(int id) {
    host_.SendCommand(id);
    QCoreApplication::processEvents();
}

void HostTarget::Paint() {
    host_.Sync();
    QCoreApplication::processEvents();
}

void HostTarget::Hover(int x, int y) {
    host_.ShowHoverText(x, y);
    QCoreApplication::processEvents();
}

void HostTarget::Uncover() {
    if (ui::Window* top = host_.Shown()) {
        top->InvalidateAll(true);
    }
    QCoreApplication::processEvents();
}

void HostTarget::AnswerNextDialog(ui::DialogEnd end) {
    host_.SetNextDialogEnd(end);
}

// The surface stays the host's, and the result is null while no window is shown.
const gfx::Surface* HostTarget::Picture() {
    host_.Sync();
    return host_.Shown() != nullptr ? &host_.Shown()->Surface() : nullptr;
}

Status PlayScript(HostWindow& host, const script::Script& script) {
    HostTarget target(host);
    return script::Play(script, target);
}

Status WriteWindowPng(QWidget& window, const std::string& path) {
    QCoreApplication::processEvents(); // layouts and deferred deletions settle first
    const QImage image = window.grab().toImage();
    if (image.isNull()) {
        return Status::Failure("cannot write " + EscapeForMessage(path) +
                               ": the window could not be rendered");
    }
    return WritePicturePng(image, path);
}

} // namespace kr::qt
