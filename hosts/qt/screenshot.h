// Unattended runs: playing a step script (hosts/script) into the host and writing the native
// window's picture, as the screenshot mode of the executable does.
#pragma once

#include "core/status.h"
#include "hosts/qt/host_window.h"
#include "hosts/script/step_script.h"

#include <QWidget>
#include <string>
#include <vector>

namespace kr::qt {

// What playing a script gave.
struct [[nodiscard]] Played {
    // One message a step that was ignored ("SOURCE:LINE: 'menu 12' was not handled");
    // playing went on after each.
    std::vector<std::string> warnings;
    // A step that failed ("SOURCE:LINE: cannot write x.png: ..."): playing stopped there.
    Status failure;
};

// Plays every step: buttons are clicked and menu actions triggered through the host's Qt
// widgets, client clicks and sent commands go through the host's input calls, "png FILE"
// writes the top window's client surface, "dialog ok|cancel|close" says how the next
// dialog ends (the host must run dialogs in Dismiss mode). The dump steps print nothing in
// this host (a warning each). Playing stops at a png that cannot be written (the failure)
// and when the program has ended (a warning).
Played PlayScript(HostWindow& host, const script::Script& steps, const std::string& source);

// Renders the whole window (menu bar, buttons, client area; without the frame of the
// window manager) and writes it as PNG with WriteFileAtomically (core/atomic_file.h). A
// failure names the path and the reason.
Status WriteWindowPng(QWidget& window, const std::string& path);

} // namespace kr::qt
