// The table of view modes 0..13: one row per view, and everything that identifies it — the
// window class that serves each value of AppState::viewMode, its caption, its menu resource,
// the help command of that menu, the button that opens it, the mode it is opened from, and
// the commands of the shared dispatch table that its window takes. Data only; opening and
// closing windows is the shell's business.
//
// The commands of a mode are those its own buttons, menu items and panel routines give it.
// The rule "a command that does not fit the current viewMode is ignored" is this list: the
// shared handlers look a command up here (CommandFitsMode) before they act, so a command sent
// out of turn (the probe's `send`, a command routed to the wrong view) changes nothing.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace kr {

inline constexpr int kFirstViewMode = 0;
inline constexpr int kLastViewMode = 13;

// Command numbers first..last, both included.
struct CommandRange {
    int first;
    int last;
    constexpr bool Contains(int command) const { return command >= first && command <= last; }
};

struct ViewModeInfo {
    int mode;                        // 0..13
    std::string_view windowName;     // window class name, e.g. "TrendGraphWindow"
    std::string_view caption;        // window caption, exactly as shown
    std::string_view menuName;       // menu resource, e.g. "menu2" ("menum" for the main window)
    int helpCommand;                 // the help item of that menu; 0 for the main window, whose
                                     // menu holds About and all ten help items
    int openButton;                  // id of the button that opens the view; 0 for the main window
    std::string_view openButtonText; // that button's text; empty for the main window
    int parentMode;                  // mode of the view it is opened over; -1 for the main window
    std::span<const CommandRange> commands; // the commands its window takes
};

// All fourteen modes in order; ViewModes()[m].mode == m.
std::span<const ViewModeInfo> ViewModes();

// The entry of `mode`, or nothing for a value outside 0..13.
std::optional<ViewModeInfo> FindViewMode(int mode);

// Whether the window of `mode` takes `command` (false for a mode outside 0..13).
bool CommandFitsMode(int command, int mode);

// The mode of the view that `button` opens over a window of `fromMode` (1000..1009 from the
// main window, 1020 from a date-selection view); nothing when it opens none.
std::optional<int> ModeOpenedBy(int button, int fromMode);

// True for the first-level views (1..10), opened from the main window and closed by "Exit".
constexpr bool IsFirstLevelMode(int mode) {
    return mode >= 1 && mode <= 10;
}

// True for the second-level views (11..13), opened over a date-selection view.
constexpr bool IsSecondLevelMode(int mode) {
    return mode >= 11 && mode <= 13;
}

} // namespace kr
