// Unattended runs: playing a step script (hosts/script) into the host and writing the native
// window's picture, as the screenshot mode of the executable does.
#pragma once

#include "hosts/qt/host_window.h"
#include "hosts/script/step_script.h"

#include <QWidget>
#include <string>
#include <vector>

namespace kr::qt {

// Plays every step: buttons are clicked and menu actions triggered through the host's Qt
// widgets, client clicks and sent commands go through the host's input calls, "png FILE"
// writes the top window's client surface, "dialog ok|cancel|close" says how the next
// dialog ends (the host must run dialogs in Dismiss mode). The dump steps print nothing in
// this host. Returns one message a step that was ignored or failed ("SOURCE:LINE: ...");
// playing goes on after one, and stops when the program has ended.
std::vector<std::string> PlayScript(HostWindow& host, const script::Script& steps,
                                    const std::string& source);

// Renders the whole window (menu bar, buttons, client area; without the frame of the
// window manager) and writes it as PNG. Returns false and fills *error on failure.
bool WriteWindowPng(QWidget& window, const std::string& path, std::string* error);

} // namespace kr::qt
