// The main window and the one dispatch table that it and every view share. Every window
// class of the program derives from MainWindow: views inherit the table (opening and closing
// views, the selection commands, About and the help dialogs) and override only their
// constructor and Paint, adding at most a few entries of their own that take precedence.
//
// A handler runs on the window that received the command. The main window's buttons reach
// the main window; a view's buttons and menu items reach the view; internal commands sent to
// the main window are routed by the desktop to the focused view. Every entry of the shared
// table is a one-line forwarder to the module that owns the behaviour, behind one gate: a
// command that does not fit the current viewMode (core/view_modes.h) is ignored.
#pragma once

#include "core/app_state.h"
#include "core/view_modes.h"
#include "platform/dispatch.h"
#include "platform/window.h"

#include <optional>
#include <string_view>

namespace kr {

class AnalyzerApplication;

// The caption of the main window and the program's title.
inline constexpr const char* kProgramTitle = "Kestrana 'Pick 5' Lottery Analyzer";

// Where the title picture stands in the main window's client area.
inline constexpr int kTitlePictureX = 175;
inline constexpr int kTitlePictureY = 50;

// The rectangle of a view's client area that InvalidateChartArea marks for repaint (without
// erasing), in client coordinates, right and bottom exclusive. The buttons along the bottom
// edge lie below it and so do not flicker.
inline constexpr gfx::Rect kChartArea{3, 3, 637, 394};

class MainWindow : public ui::Window {
public:
    // The main window: buttons, menu "menum", AppState prepared for start-up (viewMode 0,
    // drawCount and RecentDraws from the ring, a first randomSet, testedNumber 1), and the
    // window class set-up (title picture loaded).
    explicit MainWindow(AnalyzerApplication& app);

    const ui::DispatchTable& Table() const override { return kTable; }
    static const ui::DispatchTable kTable;
    std::string_view ClassName() const override { return Info().windowName; }

    void Paint(gfx::DeviceContext& dc) override;

    AnalyzerApplication& App() const { return app_; }
    AppState& State() const;

    // The view mode this window serves (0 for the main window) and its row of the table.
    ViewMode Mode() const { return mode_; }
    const ViewModeInfo& Info() const;

    // Whether the window holds the title picture (only the main window does, until it is
    // destroyed).
    bool HasTitlePicture() const { return titlePicture_.has_value(); }

    // Marks kChartArea, (3, 3)-(637, 394), for repaint without erasing.
    void InvalidateChartArea();

protected:
    // The view of `mode`: initialised as a library window over `parent` with the mode's
    // caption and the class set-up's style (pop-up, visible, caption) at (0, 0), 640 x 480,
    // with the mode's menu; viewMode = mode. The view's own constructor does the rest
    // (buttons and the AppState fields it needs).
    MainWindow(AnalyzerApplication& app, ui::Window& parent, ViewMode mode);

    // Loads menu resource `name` as the window's menu (an unknown name leaves no menu).
    void LoadMenu(std::string_view name);

private:
    // Handlers of the shared table.
    void CmOpenView(const ui::Message& message);  // 1000..1009, on the main window
    void CmExitProgram();                         // 1010
    void CmExitView();                            // 1013, on a first-level view
    void CmSelection(const ui::Message& message); // 601..638, 101..106, 717..721, 1015, 1016
    void CmDialog(const ui::Message& message);    // 12 and every help command
    void CmGenerateRandom();                      // 1019, on the Random Numbers Generator
    // The date-selection views and their second-level views.
    void CmOpenSecondLevel();                          // 1020, on a date-selection view
    void CmExitSecondLevel();                          // 1017, on a second-level view
    void CmDateNavigation(const ui::Message& message); // 1021..1026, 301..304, 401..404
    void EvDestroy();

    static const ui::DispatchEntry kEntries[];

    AnalyzerApplication& app_;
    ViewMode mode_ = ViewMode::Main;
    std::optional<gfx::Bitmap> titlePicture_; // loaded by the class set-up of the main window
};

// Whether `command` fits the current viewMode in the view-mode table of the window's
// application (CommandFitsMode).
bool CommandFitsView(const MainWindow& window, int command);

namespace detail {
// Runs the handler only when the command fits the current viewMode.
template <auto Fn> void InModeThunk(ui::Window& window, const ui::Message& message) {
    if (CommandFitsView(static_cast<MainWindow&>(window), message.number)) {
        ui::detail::Thunk<Fn>(window, message);
    }
}
} // namespace detail

// Dispatch entries of the shared table and of the views' own tables for commands that belong
// to certain modes: the handler runs only when the command fits the current viewMode
// (CommandFitsMode), otherwise the command is taken and ignored.
template <auto Fn> constexpr ui::DispatchEntry InModeCommand(int id) {
    return {ui::MessageKind::Command, id, id, &detail::InModeThunk<Fn>};
}
template <auto Fn> constexpr ui::DispatchEntry InModeCommandRange(int first, int last) {
    return {ui::MessageKind::Command, first, last, &detail::InModeThunk<Fn>};
}

} // namespace kr
