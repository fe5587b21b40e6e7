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

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace kr {

// The identity of a view. The numbers are those AppState::viewMode holds, and so those that
// `dump state`, step scripts and exports show: each is fixed for good.
enum class ViewMode : std::int16_t {
    Main = 0,
    FrequencyAnalyzer = 1,
    RegressionAnalyzer = 2,
    ConjunctionAnalyzer = 3,
    OverdueChart = 4,
    FrequencyChartDate = 5,
    Patterns = 6,
    EntryDate = 7,
    TrendDate = 8,
    SkippingHabitTable = 9,
    RandomGenerator = 10,
    FrequencyChart = 11,
    TrendGraph = 12,
    Entry = 13,
};

// The number of a mode, as AppState::viewMode stores it.
constexpr std::int16_t ModeNumber(ViewMode mode) {
    return static_cast<std::int16_t>(mode);
}

// The mode numbered `viewMode` (AppState::viewMode); a number outside 0..13 names no row of
// the table.
constexpr ViewMode ModeFromNumber(int viewMode) {
    return static_cast<ViewMode>(viewMode);
}

// Whether the stored number `viewMode` is `mode`.
constexpr bool IsMode(int viewMode, ViewMode mode) {
    return viewMode == ModeNumber(mode);
}

inline constexpr int kFirstViewMode = ModeNumber(ViewMode::Main);
inline constexpr int kLastViewMode = ModeNumber(ViewMode::Entry);

// Command numbers first..last, both included.
struct CommandRange {
    int first;
    int last;
    constexpr bool Contains(int command) const { return command >= first && command <= last; }
};

struct ViewModeInfo {
    ViewMode mode;
    std::string_view windowName;     // window class name, e.g. "TrendGraphWindow"
    std::string_view caption;        // window caption, exactly as shown
    std::string_view menuName;       // menu resource, e.g. "menu2" ("menum" for the main window)
    int helpCommand;                 // the help item of that menu; 0 for the main window, whose
                                     // menu holds About and all ten help items
    int openButton;                  // id of the button that opens the view; 0 for the main window
    std::string_view openButtonText; // that button's text; empty for the main window
    std::optional<ViewMode> parentMode;     // the view it is opened over; none for the main window
    std::span<const CommandRange> commands; // the commands its window takes
};

// A table of view modes: the program's (ViewModes()), or one a test builds from its rows and
// more.
using ViewModeTable = std::span<const ViewModeInfo>;

// All fourteen modes in order; ViewModes()[m].mode is the mode numbered m.
ViewModeTable ViewModes();

// The row of `table` for the mode numbered `mode`; nullptr when it has none.
const ViewModeInfo* FindRow(ViewModeTable table, int mode);

// The entry of `mode`; by number, nothing for a value outside 0..13.
std::optional<ViewModeInfo> FindViewMode(int mode);
const ViewModeInfo& FindViewMode(ViewMode mode);

// Whether the window of `mode` takes `command` (false for a mode numbered outside 0..13, or
// that `table` has no row for).
bool CommandFitsMode(int command, int mode);
bool CommandFitsMode(ViewModeTable table, int command, int mode);

// The mode of the view that `button` opens over a window of `fromMode` (1000..1009 from the
// main window, 1020 from a date-selection view); nothing when it opens none.
std::optional<ViewMode> ModeOpenedBy(int button, int fromMode);
std::optional<ViewMode> ModeOpenedBy(ViewModeTable table, int button, int fromMode);

// True for the first-level views (1..10), opened from the main window and closed by "Exit".
constexpr bool IsFirstLevelMode(int mode) {
    return mode >= ModeNumber(ViewMode::FrequencyAnalyzer) &&
           mode <= ModeNumber(ViewMode::RandomGenerator);
}

// True for the second-level views (11..13), opened over a date-selection view.
constexpr bool IsSecondLevelMode(int mode) {
    return mode >= ModeNumber(ViewMode::FrequencyChart) && mode <= ModeNumber(ViewMode::Entry);
}

} // namespace kr
