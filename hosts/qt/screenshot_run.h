// `kestrana --screenshot FILE [--script FILE] [--data FILE] [--zoom N]`: a picture of the real
// window made unattended on Qt's offscreen platform, whatever display there is or isn't. The
// step script is read before anything else (a script that cannot be read is a usage error,
// status 2); the draws are the file --data names, else the shipped history, and nothing is
// saved unless --data names a file. The host runs its dialogs in Dismiss mode, plays the
// script (screenshot.h), and writes the whole window as a PNG. A failed step or a file that
// cannot be loaded or written is one line on standard error and status 1, with no picture.
#pragma once

#include "hosts/qt/command_line.h"

namespace kr::qt {

// Runs the screenshot mode of line (line.mode is Screenshot) and returns the exit status.
// argc and argv are main's, for the Qt application.
int RunScreenshot(const CommandLine& line, int& argc, char** argv);

} // namespace kr::qt
