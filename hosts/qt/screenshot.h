// Unattended runs: playing a step script (hosts/script) into the host and writing the native
// window's picture, as the screenshot mode of the executable does.
#pragma once

#include "core/status.h"
#include "hosts/qt/host_window.h"
#include "hosts/script/play.h"
#include "hosts/script/step_script.h"

#include <QWidget>
#include <string>

namespace kr::qt {

// The host window as the target of a step script (hosts/script/play.h), playing each step
// the way a person's input reaches it: buttons are clicked and menu actions triggered through
// the host's Qt widgets (a disabled or missing one goes to the desktop, which ignores it),
// client clicks and sent commands go through the host's input calls, and Qt's pending events
// are processed after each input, paint and uncover step. "paint" brings the widgets in line
// with the desktop (HostWindow::Sync), as does a png step before it takes the top window's
// client surface. "dialog ok|cancel|close" says how the next dialog ends (the host must run
// dialogs in Dismiss mode). The dump steps print nothing in this host.
class HostTarget final : public script::Target {
public:
    explicit HostTarget(HostWindow& host) : host_(host) {}

    void PressButton(int id) override;
    void ChooseMenu(int id) override;
    void Click(int x, int y) override;
    void Send(int id) override;
    void Paint() override;
    void Uncover() override;
    void AnswerNextDialog(ui::DialogEnd end) override;
    void DumpState() override {}
    void DumpDraw() override {}
    // Shows the words at (x, y) as the mouse resting there does (HostWindow::ShowHoverText).
    void Hover(int x, int y) override;
    const gfx::Surface* Picture() override;

private:
    HostWindow& host_;
};

// Plays every step of script into host (script::Play); a failed step stops it and is the
// result ("line N: cannot write x.png: ...").
Status PlayScript(HostWindow& host, const script::Script& script);

// Renders the whole window (menu bar, buttons, client area; without the frame of the
// window manager) and writes it as PNG through the program's own encoder (WritePicturePng,
// picture_png.h), with WriteFileAtomically (core/atomic_file.h). A failure names the path and
// the reason.
Status WriteWindowPng(QWidget& window, const std::string& path);

} // namespace kr::qt
