/*
 * Builds the Qt application and joins the analyzer, its exports, its host window and its printing
 * into one object. Control comes back from the host window through callbacks installed in the
 * constructor and in OfferChanceBand, which start printing, the statistics window, the list of
 * draws behind a figure and the chance band. The two extra windows are made on first request, then
 * kept and filled again from the application's current history. The list also remembers its
 * target, so that it can be made again while the view it came from stays on screen.
 */
#include "hosts/qt/hosted_program.h"

#include "app/chance_bands.h"
#include "app/notices.h"
#include "app/pointer_target.h"
#include "app/view_catalog.h"
#include "hosts/qt/dialog_builder.h"
#include "hosts/qt/notice.h"

#include <QIcon>
#include <QKeySequence>
#include <QPixmap>
#include <QShortcut>

namespace kr::qt {

std::unique_ptr<QApplication> StartQt(int& argc, char** argv) {
    // Qt uses this policy when the application object is built, so it has to be set before that.
    // Round takes the nearest whole ratio: a scale of 1.25 becomes 1, and 1.5 becomes 2.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    auto qapp = std::make_unique<QApplication>(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kestrana"));
    // No display name: Qt would append it to every caption, and the captions are shown as
    // they are.
    QApplication::setApplicationVersion(QStringLiteral(KR_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("kestrana"));
    // A QPixmap needs a living GUI application, so the icon can be made only after qapp exists.
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(ResourceIcon("KR"))));
    return qapp;
}

std::string LoadFailureText(const Status& failure) {
    return failure.Message() + ". The program ends; the file is left as it is.";
}

// Members are built in the order the class declares them, and each of exporter_, host_ and
// printing_ takes references to earlier ones, so that order must stay. Destruction runs backwards:
// the statistics window and the list, whose folder callbacks use host_, go before it.
HostedProgram::HostedProgram(DrawData draws, int zoom)
    : app_(DefaultViewCatalog(), std::move(draws)), exporter_(app_, KR_VERSION),
      host_(app_.Desktop(), zoom, ResourceIcon), printing_(app_.Desktop(), host_, exporter_) {
    host_.SetExporter(&exporter_);
    host_.SetPrintControl({[this] { printing_.Print(); }, [this] { printing_.ExportPdf(); }});
    host_.SetStatisticsHandler([this] { OpenStatistics(); });
    host_.SetDrawsBehindControl(
        {[this](gfx::Point at) {
             // The same lookup as in OpenDrawsBehind, so both agree on which points have draws to
             // list.
             return PointerTargetAt(app_.State(), app_.Store().History(), at.x, at.y).has_value();
         },
         [this](gfx::Point at) { OpenDrawsBehind(at); }, [this] { FollowDrawsBehind(); }});
    // A save of the data entry ends in the entry-date view without a word: the notice names
    // the draw saved and its date.
    app_.SetSavedHandler([this](const storage::HistoryChange& change) {
        ShowNotice(host_, QString::fromStdString(SaveNoticeText(change)));
    });
    app_.InitMainWindow();
    host_.Sync();
}

void HostedProgram::QuitsTheProgram(QWidget& window) {
    // Ctrl+Q ends the program from any of its windows, as from the main window and the views.
    auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), &window);
    // A shortcut works by default only within its own top-level window, hence one for each. The
    // window is its parent and deletes it.
    QObject::connect(quit, &QShortcut::activated, &host_, [this] { host_.QuitProgram(); });
}

void HostedProgram::OpenStatistics() {
    if (host_.Shown() == nullptr) {
        return;
    }
    // The choices of the window on screen decide the range the statistics start on.
    const ExportProvenance shown = exporter_.Provenance(*host_.Shown());
    if (statistics_ == nullptr) {
        statistics_ = std::make_unique<StatsWindow>(KR_VERSION);
        // Both extra windows take their save folder from the host and report it back there, so a
        // folder chosen in one is the starting folder in the other.
        statistics_->SetSaveFolder(
            {[this] { return host_.LastSaveFolder(); },
             [this](const QString& folder) { host_.RememberSaveFolder(folder); }});
        QuitsTheProgram(*statistics_);
    }
    // Runs on each call, not just the first, so a window already open moves to the current history
    // and range.
    statistics_->Open(app_.Store().History(), StatsStartOf(shown.choices));
    statistics_->show();
    statistics_->raise();
    statistics_->activateWindow();
}

namespace {

DrawsBehindList ListWithProvenance(AnalyzerApplication& app, const ViewExporter& exporter,
                                   const ui::Window* shown, const PointerTarget& target) {
    DrawsBehindList list = DrawsBehindOf(app.State(), app.Store().History(), target);
    if (shown != nullptr) {
        // With no window shown there are no choices to record, and the list keeps its default
        // provenance.
        list.provenance = ProvenanceFields(exporter.Provenance(*shown));
    }
    return list;
}

// The list's file name: the view's own export name with its choices, then the target.
QString DrawsBehindName(const ViewExporter& exporter, const ui::Window* shown,
                        const PointerTarget& target) {
    const std::string view =
        shown != nullptr ? exporter.SuggestedFileName(*shown, ExportFormat::Csv) : std::string();
    return QString::fromStdString(DrawsBehindFileName(view, target));
}

} // namespace

void HostedProgram::OpenDrawsBehind(gfx::Point at) {
    const std::optional<PointerTarget> target =
        PointerTargetAt(app_.State(), app_.Store().History(), at.x, at.y);
    if (!target) {
        return;
    }
    // Noted before the dialog is made, because the pointer is no longer null when the placing
    // below asks.
    const bool first = drawsBehind_ == nullptr;
    if (first) {
        drawsBehind_ = std::make_unique<DrawsBehindDialog>();
        QuitsTheProgram(*drawsBehind_);
        drawsBehind_->SetSaveFolder(
            {[this] { return host_.LastSaveFolder(); },
             [this](const QString& folder) { host_.RememberSaveFolder(folder); }});
    }
    // Kept for FollowDrawsBehind, which has no pointer position and makes the list again from this
    // target.
    drawsBehindTarget_ = target;
    drawsBehind_->Show(ListWithProvenance(app_, exporter_, host_.Shown(), *target),
                       DrawsBehindName(exporter_, host_.Shown(), *target));
    // Placed after Show has filled it, and just once, so later openings do not move the dialog.
    if (first) {
        drawsBehind_->PlaceBeside(host_); // at its first width
    }
    drawsBehind_->show();
    drawsBehind_->raise();
    drawsBehind_->activateWindow();
}

void HostedProgram::FollowDrawsBehind() {
    // A hidden list is left as it is, and so is one whose view is not the one on screen: its
    // target would mean nothing against another view's state.
    if (drawsBehind_ == nullptr || !drawsBehind_->isVisible() || !drawsBehindTarget_ ||
        host_.Shown() == nullptr || app_.State().viewMode != ModeNumber(drawsBehindTarget_->view)) {
        return;
    }
    DrawsBehindList list = ListWithProvenance(app_, exporter_, host_.Shown(), *drawsBehindTarget_);
    // The lists are compared by their CSV text, so an input that changes none of it does not
    // refill the dialog.
    if (DrawsBehindCsv(list) != DrawsBehindCsv(drawsBehind_->List())) {
        drawsBehind_->Show(std::move(list),
                           DrawsBehindName(exporter_, host_.Shown(), *drawsBehindTarget_));
    }
}

} // namespace kr::qt

namespace kr::qt {

QString HostedProgram::ChanceBandSettingKey() {
    return QStringLiteral("charts/showRangeChanceGives");
}

void HostedProgram::OfferChanceBand(QSettings* settings) {
    settings_ = settings;
    // An empty source stands for "off".
    const auto turn = [this](bool on) {
        app_.SetChanceBands(on ? StatisticsChanceBandSource() : ChanceBandSource());
    };
    // Applies the kept choice without writing it back; with no settings the bands start off.
    turn(settings_ != nullptr && settings_->value(ChanceBandSettingKey(), false).toBool());
    host_.SetChanceBandControl(
        {[this](const ui::Window& shown) {
             const ExportView* view = exporter_.ViewOf(shown);
             return view != nullptr && view->mode && DrawsChanceBand(*view->mode);
         },
         [this] { return app_.ShowsChanceBands(); },
         [this, turn](bool on) {
             turn(on);
             // The closure outlives this method, so it holds its own copy of turn and reads the
             // settings through the member, not the parameter.
             if (settings_ != nullptr) {
                 settings_->setValue(ChanceBandSettingKey(), on);
                 settings_->sync();
             }
             if (ui::Window* shown = host_.Shown()) {
                 shown->InvalidateAll(true);
             }
         }});
}

} // namespace kr::qt
