// The part of `kestrana` that needs Qt Gui: the window run, the screenshot run and the PDF
// writer of `stats --pdf`. It is a module of its own (kestrana-window.so), which the
// executable loads with dlopen only for those runs, so that the windowless runs (--help,
// --version, a usage error, the subcommands) start without loading and relocating Qt Gui,
// Widgets, PrintSupport, Network and what they depend on.
//
// The module exports one symbol, the C function kWindowModuleEntry, which gives the table of
// entry points below. The executable and the module are built from the same sources; the table
// carries the build's version and the table's layout so that a module of another build is
// refused before any entry point is called.
#pragma once

#include "app/exports.h"
#include "hosts/qt/command_line.h"
#include "stats/report.h"

#include <string>

namespace kr::qt {

// Bumped whenever WindowModule or the types its entry points take change.
inline constexpr int kWindowModuleLayout = 1;

// The module's file name, and the name of its one exported function.
inline constexpr char kWindowModuleFile[] = "kestrana-window.so";
inline constexpr char kWindowModuleEntry[] = "kestrana_window_module";

struct WindowModule {
    int layout;          // kWindowModuleLayout of the module's build
    const char* version; // KR_VERSION of the module's build
    // window_run.h's RunWindow and screenshot_run.h's RunScreenshot.
    int (*runWindow)(const CommandLine& line, int& argc, char** argv);
    int (*runScreenshot)(const CommandLine& line, int& argc, char** argv);
    // stats_print.h's StatsReportPdfWithoutDisplay.
    std::string (*statsReportPdf)(const stats::StatsReport& report, const FigureSet& tables,
                                  const ExportProvenance& provenance);
};

// The type of kWindowModuleEntry: the module's table, which lives as long as the module.
using WindowModuleEntry = const WindowModule* (*)();

} // namespace kr::qt
