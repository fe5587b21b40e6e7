// `kestrana [--data FILE] [--zoom N]`: the analyzer in its real window. One running copy per
// user: a second start while the program runs ends at once with status 0, before any window.
// A display that cannot be reached is one line on standard error and status 1 (Qt would
// abort on it). The draws come from the file --data names, else the default draw file; a
// file that cannot be loaded ends the program with status 1 after a line on standard error
// and a message box, and the file is left as it is. The program ends with its main window.
//
// KESTRANA_EXIT_AFTER_FIRST_PAINT=1 makes the program report its first paint and exit, for
// the start-up benchmark (first_paint_report.h).
#pragma once

#include "hosts/qt/command_line.h"

namespace kr::qt {

// Runs the program in its window (line.mode is Run) until it ends; returns the exit status.
// argc and argv are main's, for the Qt application.
int RunWindow(const CommandLine& line, int& argc, char** argv);

} // namespace kr::qt
