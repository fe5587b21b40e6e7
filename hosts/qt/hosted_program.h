// What the two Qt runs of `kestrana` share, the window (window_run.h) and the screenshot run
// (screenshot_run.h): the Qt application with the program's names and icon, the words of a
// draw file that cannot be loaded, and the program itself (the application object, the
// exports of the context menu and the host window) put together on its draws.
#pragma once

#include "app/exports.h"
#include "core/status.h"
#include "hosts/qt/host_window.h"
#include "app/pointer_target.h"
#include "hosts/qt/draws_behind_dialog.h"
#include "hosts/qt/stats_window.h"
#include "hosts/qt/view_printing.h"
#include "shell/application.h"
#include "shell/draw_data.h"

#include <QApplication>
#include <QSettings>
#include <optional>
#include <memory>
#include <string>

namespace kr::qt {

// Creates the Qt application on the process's arguments (argc and argv must outlive it, as
// QApplication requires), with whole-number device pixel ratios (every surface pixel a
// square of device pixels) and the program's names, version and window icon.
std::unique_ptr<QApplication> StartQt(int& argc, char** argv);

// The message of a draw file that cannot be loaded: "WHY. The program ends; the file is left
// as it is."
std::string LoadFailureText(const Status& failure);

// The analyzer on draws in one host window at zoom (1..kMaxZoom), its main window open and
// the host in line with it; not yet shown. Needs the Qt application (StartQt).
class HostedProgram {
public:
    HostedProgram(DrawData draws, int zoom);

    HostedProgram(const HostedProgram&) = delete;
    HostedProgram& operator=(const HostedProgram&) = delete;

    // Offers the count charts' "Show the Range Chance Gives" in the context menu. With
    // `settings` (not owned, it must outlive the program) the choice starts as kept there
    // (off when never made) and each change is kept; without, it starts off and is not kept.
    void OfferChanceBand(QSettings* settings);
    static QString ChanceBandSettingKey();

    AnalyzerApplication& App() { return app_; }
    HostWindow& Host() { return host_; }
    // The context menu's "Print…" and "Export PDF…".
    ViewPrinting& Printing() { return printing_; }
    // The statistics window, once opened (Ctrl+I, "Statistics…"); nullptr before.
    StatsWindow* Statistics() { return statistics_.get(); }
    // Opens it on the range of the window shown (StatsStartOf its choices), or brings it up
    // again on that range.
    void OpenStatistics();
    // The list of the draws behind the figure at client point `at` of the view shown, once
    // opened from the context menu ("Draws Behind This…"); nullptr before.
    DrawsBehindDialog* DrawsBehind() { return drawsBehind_.get(); }
    void OpenDrawsBehind(gfx::Point at);
    // While the list is shown and its view is the one shown, the list follows the view's
    // choices and draws (another span, tested number or selected draw): it is made again
    // for the same bar, cell or point after each input.
    void FollowDrawsBehind();

private:
    // Gives `window` (the statistics window, the list of the draws behind a figure) the
    // program's Ctrl+Q.
    void QuitsTheProgram(QWidget& window);

    AnalyzerApplication app_;
    const ViewExporter exporter_; // the context menu's exports
    HostWindow host_;
    ViewPrinting printing_;
    std::unique_ptr<StatsWindow> statistics_;
    std::unique_ptr<DrawsBehindDialog> drawsBehind_;
    std::optional<PointerTarget> drawsBehindTarget_; // what the list shown is the list of
    QSettings* settings_ = nullptr;
};

} // namespace kr::qt
