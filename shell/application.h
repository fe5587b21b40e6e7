// The application object: owner of one running program's state. It holds the draw store,
// the AppState, the desktop with its windows and the catalogue of views the main window can
// open. Nothing of a program lives outside it, so a process (a test) may run any number of
// independent programs side by side.
#pragma once

#include "core/app_state.h"
#include "core/draw_store.h"
#include "core/random_set.h"
#include "core/results_import.h"
#include "core/status.h"
#include "core/view_modes.h"
#include "platform/desktop.h"
#include "shell/chance_band.h"
#include "shell/draw_data.h"
#include "storage/draw_file.h"
#include "storage/file_stamp.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>

namespace kr {

class MainWindow;
class AnalyzerApplication;

// Constructs the view of one mode over `parent` (the main window for first-level views, a
// date-selection view for second-level ones); its caption, menu and mode come from the
// view-mode table (core/view_modes.h).
using ViewFactory =
    std::function<std::unique_ptr<ui::Window>(AnalyzerApplication& app, ui::Window& parent)>;

// View mode (1..13) -> the factory of its view. A button whose view is not in the catalogue
// does nothing.
using ViewCatalog = std::map<ViewMode, ViewFactory>;

class AnalyzerApplication {
public:
    // The application's name.
    static constexpr const char* kName = "KR";

    // data: the draw history the program runs on and the draw file its saves go to (none:
    // saves change the memory only). clock and random: the time of day and the generator
    // behind GenerateRandomSet; nullptr takes the system clock and the standard generator.
    // modes: the view-mode table the windows take their rows from (it must outlive the
    // application and hold a row for every mode of the catalogue).
    explicit AnalyzerApplication(ViewCatalog catalog = {}, DrawData data = {},
                                 std::unique_ptr<Clock> clock = nullptr,
                                 std::unique_ptr<RandomSource> random = nullptr,
                                 ViewModeTable modes = ViewModes());
    ~AnalyzerApplication();
    AnalyzerApplication(const AnalyzerApplication&) = delete;
    AnalyzerApplication& operator=(const AnalyzerApplication&) = delete;

    // Creates the main window and shows it. The host has set the desktop's observer, dialog
    // runner and dialog source before (the dialog source defaults to the program's dialog
    // resources). Returns the main window.
    MainWindow& InitMainWindow();

    AppState& State() { return state_; }
    const DrawStore& Store() const { return store_; }
    // The draw file saves go to; nullptr when they change the memory only.
    const storage::DrawFile* File() const { return file_ ? &*file_ : nullptr; }
    ui::Desktop& Desktop() { return desktop_; }
    const ViewCatalog& Catalog() const { return catalog_; }
    ViewModeTable Modes() const { return modes_; }

    // A fresh randomSet from the application's clock and generator.
    void GenerateRandomSet();

    // The band chance gives on the count charts: while a source is set, the Frequency
    // Analyzer and the Frequency Chart draw the bands it gives for their draws; an empty
    // source (the default) turns them off and the charts paint as they always did. The caller
    // repaints the window shown.
    void SetChanceBands(ChanceBandSource source) { chanceBands_ = std::move(source); }
    bool ShowsChanceBands() const { return static_cast<bool>(chanceBands_); }
    // The bands of a chart of `draws` draws; none while they are off.
    std::optional<ChanceBands> ChanceBandsFor(int draws) const {
        if (!chanceBands_) {
            return std::nullopt;
        }
        return chanceBands_(draws);
    }

    // The save step: record becomes the draw at history index `index`. An index below
    // drawCount corrects that draw; index drawCount adds the new draw after the newest. The
    // change is committed to the draw file first (when there is one, with its log row
    // saying where it came from); only after the commit has succeeded do the store and the
    // AppState change:
    //   - a correction replaces the draw in the history, in its RecentDraws slot (when it is
    //     one of the 200 most recent) and in the ring slot that holds it; drawCount, ringPos
    //     and ringWraps stay;
    //   - an addition appends the draw, so ringPos advances (200 -> 1 with ringWraps one
    //     larger), drawCount = ringWraps * 200 + ringPos grows by one, and RecentDraws is
    //     rebuilt: slot 200 holds the new draw, slot 201 is blank.
    // No other AppState field changes. A failure (a record that is not five distinct numbers
    // 1..38, an index out of range, a full history, a file that is locked, read-only, on a
    // full disk or changed by another program) changes nothing and says what happened, in
    // one line fit for a message box:
    //
    //     if (Status saved = app.SaveDraw(index, record, storage::ChangeSource::Entry); !saved) {
    //         desktop.RunDialog(view, ui::MessageDialog("Enter New Data", saved.Message()));
    //     }
    Status SaveDraw(std::int32_t index, const DrawRecord& record, storage::ChangeSource source);

    // Called after each save SaveDraw committed, with the change it made (before: the draw
    // replaced, none for an addition); a host says so. None by default.
    using SavedHandler = std::function<void(const storage::HistoryChange& change)>;
    void SetSavedHandler(SavedHandler handler) { onSaved_ = std::move(handler); }

    // The import step: the changes of `plan` (core/results_import.h), planned against the
    // history the program runs on, become the program's history. As in SaveDraw they are
    // committed to the draw file first, all in one transaction with a log row each (source
    // import); only after the commit do the store, RecentDraws and drawCount change, to what
    // the corrections and additions of the plan make them. A plan with errors, a plan made
    // against another history, or a failed commit changes nothing and says why in one line.
    // A plan without changes changes nothing and succeeds.
    Status ImportResults(const ImportPlan& plan);

    // Reads the draw file again (another program may have changed it: an import on the
    // command line, say) and, when its history differs from the program's, makes it the
    // program's history: the store, RecentDraws and drawCount, with selectedDraw kept within
    // the history. The caller makes sure no view is open whose fields depend on the old
    // history (the host reloads only over the main window). True when the history changed;
    // no file, or the same history, changes nothing and is false. A file that no longer
    // loads changes nothing and says why.
    Result<bool> ReloadFromFile();

    // Whether the draw file is still, by its stamp (storage/file_stamp.h), exactly as the
    // program last wrote it (a save, an import, an undo) or read it (ReloadFromFile): a host
    // that watches the file need not read such a change back. False without a file, before
    // the first write or read, and once anything else has touched the file. The stamp of a
    // write is taken right after its commit: a program that wrote in the moment between would
    // go unnoticed until its next change, and a save on top of it would still be refused, as
    // the file no longer holds the history the program runs on.
    bool FileIsAsLastKnown() const;

    // "Undo Last Change": reverts the newest change of the draw file's log that is not an
    // undo and not undone, with the rules of `kestrana undo` (the file must hold the
    // history the program runs on), then runs on the file's history. Returns the undo's own
    // log row. No file, nothing to undo or a refused undo changes nothing and says why.
    Result<storage::LoggedChange> UndoLastChange();

private:
    SavedHandler onSaved_;
    // The draw file as the program last wrote or read it; nullopt when not known.
    std::optional<storage::FileStamp> knownStamp_;

    // The commit behind SaveDraw and ImportResults: `changes` (what turns the store into
    // `next`) go to the draw file first, when there is one; only when they are committed do
    // the store and RecentDraws become next's.
    Status Commit(DrawStore next, std::span<const storage::HistoryChange> changes);

    ViewCatalog catalog_;
    ViewModeTable modes_;
    DrawStore store_;
    std::optional<storage::DrawFile> file_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<RandomSource> random_;
    AppState state_;
    ChanceBandSource chanceBands_;
    ui::Desktop desktop_;
};

} // namespace kr
