// The table of view modes 0..13: which window class serves each value of AppState::viewMode,
// its caption, its menu resource, the button that opens it and the mode it is opened from.
// Data only; opening and closing windows is the shell's business.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace kr {

inline constexpr int kFirstViewMode = 0;
inline constexpr int kLastViewMode = 13;

struct ViewModeInfo {
    int mode;                        // 0..13
    std::string_view windowName;     // window class name, e.g. "TrendGraphWindow"
    std::string_view caption;        // window caption, exactly as shown
    std::string_view menuName;       // menu resource, e.g. "menu2" ("menum" for the main window)
    int openButton;                  // id of the button that opens the view; 0 for the main window
    std::string_view openButtonText; // that button's text; empty for the main window
    int parentMode;                  // mode of the view it is opened over; -1 for the main window
};

// All fourteen modes in order; ViewModes()[m].mode == m.
std::span<const ViewModeInfo> ViewModes();

// The entry of `mode`, or nothing for a value outside 0..13.
std::optional<ViewModeInfo> FindViewMode(int mode);

// True for the first-level views (1..10), opened from the main window and closed by "Exit".
constexpr bool IsFirstLevelMode(int mode) {
    return mode >= 1 && mode <= 10;
}

// True for the second-level views (11..13), opened over a date-selection view.
constexpr bool IsSecondLevelMode(int mode) {
    return mode >= 11 && mode <= 13;
}

} // namespace kr
