// Loading kestrana-window.so (window_module.h) into the executable, for the runs that need it.
//
// The module is looked for next to the executable first (the build tree, where both are
// built into one folder), then at its installed place, KR_WINDOW_MODULE_DIR relative to the
// executable's folder (the install's lib/kestrana seen from its bin). A module that is
// missing, cannot be loaded, lacks the entry point or is of another build is a failure whose
// message names the file and, where the dynamic loader gave one, its error.
#pragma once

#include "core/status.h"
#include "hosts/qt/command_line.h"
#include "hosts/qt/window_module.h"

#include <string>
#include <vector>

namespace kr::qt {

// Whether line's run needs the module: the window, the screenshot, and a subcommand that
// writes a PDF (`stats --pdf`, whose pages are painted by Qt Gui).
bool NeedsWindowModule(const CommandLine& line);

// The files the module is looked for at, in order, for an executable in exeDir.
std::vector<std::string> WindowModuleCandidates(const std::string& exeDir);

// Loads the module, found from the running executable's folder (/proc/self/exe); it
// stays loaded until the process ends. The table, or the failure in one line.
Result<const WindowModule*> LoadWindowModule();

} // namespace kr::qt
