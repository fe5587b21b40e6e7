// Whether the real window can be shown: before QApplication exists, the host looks for the
// display server the environment names and tries to connect to it, so that an unreachable
// display ends the program with one line of its own instead of Qt's fatal error (an abort).
// No toolkit here: plain sockets, so tests can call it against sockets of their own.
//
// Which servers count, from QT_QPA_PLATFORM as Qt reads it (a ';'-separated list of
// platforms, each "name" or "name:options"; the first that works wins):
//   offscreen, minimal, vnc, linuxfb, eglfs, ...  need no server: always reachable
//   xcb          the X server of $DISPLAY
//   wayland...   the Wayland compositor of $WAYLAND_DISPLAY (default "wayland-0")
//   other names  not checked (Qt decides)
// Without QT_QPA_PLATFORM, each server the environment names ($DISPLAY, $WAYLAND_DISPLAY)
// is tried; one that answers is enough.
//
// X displays: "[HOST]:N[.S]". An empty HOST or "unix" is the local server: the abstract
// socket "@<x11Folder>/XN", then the file <x11Folder>/XN (x11Folder is /tmp/.X11-unix). Any
// other HOST is reached over TCP at port 6000 + N, with a timeout. A Wayland display is a
// socket path: WAYLAND_DISPLAY itself when absolute, else $XDG_RUNTIME_DIR/WAYLAND_DISPLAY;
// a set WAYLAND_SOCKET (a connection handed over by the parent) counts as reachable.
#pragma once

#include "core/status.h"
#include "storage/data_location.h"

#include <string>

namespace kr::qt {

using storage::EnvLookup;

struct DisplayCheckOptions {
    std::string x11Folder = "/tmp/.X11-unix"; // where local X servers have their sockets
    int tcpTimeoutMs = 3000;                  // the longest wait for a remote X server
};

// Success when a window can be shown. A failure is one line without the program's name or
// an end of line, naming the display and the reason and pointing at --screenshot:
//   cannot reach the X display ':999' (/tmp/.X11-unix/X999: No such file or directory);
//   use 'kestrana --screenshot FILE' to render the window without a display
Status CheckDisplay(const EnvLookup& getenv, const DisplayCheckOptions& options = {});

} // namespace kr::qt
