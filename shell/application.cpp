/*
 * Owns one program's running state and moves every history change through the same steps: build a
 * changed copy of the store, commit it to the draw file if there is one, then adopt the copy.
 * SaveDraw and ImportResults differ only in how they build the copy, and both end in Commit. Undo
 * goes the other way: the file changes first and ReloadFromFile brings the result into memory. The
 * file's stamp is recorded after writes and reloads, so that FileIsAsLastKnown can tell the
 * program's own changes from others.
 */
#include "shell/application.h"

#include "resources/dialogs.h"
#include "shell/main_window.h"

namespace kr {

AnalyzerApplication::AnalyzerApplication(ViewCatalog catalog, DrawData data,
                                         std::unique_ptr<Clock> clock,
                                         std::unique_ptr<RandomSource> random, ViewModeTable modes)
    : catalog_(std::move(catalog)), modes_(modes), store_(std::move(data.store)),
      file_(std::move(data.file)), clock_(std::move(clock)), random_(std::move(random)) {
    if (!clock_) {
        clock_ = std::make_unique<SystemClock>();
    }
    if (!random_) {
        random_ = std::make_unique<StandardRandomSource>();
    }
    desktop_.SetDialogSource(res::FindDialog);
}

// The desktop's windows refer to the state and the store: they go first.
AnalyzerApplication::~AnalyzerApplication() {
    if (ui::Window* main = desktop_.MainWindow()) {
        desktop_.Destroy(*main);
    }
}

MainWindow& AnalyzerApplication::InitMainWindow() {
    auto window = std::make_unique<MainWindow>(*this);
    // The reference is taken before the move, which leaves the unique_ptr empty; the window itself
    // stays where it is.
    MainWindow& main = *window;
    desktop_.Show(std::move(window));
    return main;
}

void AnalyzerApplication::GenerateRandomSet() {
    kr::GenerateRandomSet(state_, *clock_, *random_);
}

Status AnalyzerApplication::SaveDraw(std::int32_t index, const DrawRecord& record,
                                     storage::ChangeSource source) {
    const std::int32_t count = store_.DrawCount();
    // index equal to count is allowed and means an addition: with 250 draws, 249 corrects the
    // newest, 250 appends and 251 is refused.
    if (index < 0 || index > count) {
        return Status::Failure("draw index " + std::to_string(index) +
                               ": no such draw (the history holds " + std::to_string(count) + ")");
    }
    // The change is made on a copy first: the store's own checks decide whether it can be
    // made at all, before anything is written.
    DrawStore next = store_;
    storage::HistoryChange change{index, std::nullopt, record, source};
    Status made;
    if (index == count) {
        made = next.Append(record);
    } else {
        // Read from store_, not next, so that the change carries the draw as it was before the
        // correction.
        change.before = store_.History()[static_cast<std::size_t>(index)];
        made = next.Correct(index, record);
    }
    if (!made) {
        return made.WithContext(index == count ? "draw index " + std::to_string(index) + ": "
                                               : std::string());
    }
    Status committed = Commit(std::move(next), std::span<const storage::HistoryChange>(&change, 1));
    // The handler runs after Commit has replaced store_, so it already sees the new history
    // through Store().
    if (committed && onSaved_) {
        onSaved_(change);
    }
    return committed;
}

Status AnalyzerApplication::ImportResults(const ImportPlan& plan) {
    // Only an error-free empty plan ends here; one with errors goes on to ApplyImportPlan, whose
    // failure is returned.
    if (plan.Ok() && plan.changes.empty()) {
        return {};
    }
    DrawStore next = store_;
    if (Status applied = ApplyImportPlan(plan, next); !applied) {
        return applied;
    }
    return Commit(std::move(next), storage::ImportedChanges(plan));
}

Result<bool> AnalyzerApplication::ReloadFromFile() {
    if (!file_) {
        return false;
    }
    // Taken before the read: a change made while it reads makes the stamp old, so that change
    // is read too.
    const storage::FileStamp stamp = storage::StampOf(file_->Path());
    Result<DrawStore> loaded = LoadDrawStore(*file_);
    if (!loaded) {
        // Forgetting the stamp makes FileIsAsLastKnown false, so the unreadable file is not taken
        // for one already read.
        knownStamp_.reset();
        return loaded.GetStatus();
    }
    // Set even when the history turns out the same, since this state of the file has now been
    // read.
    knownStamp_ = stamp;
    if (loaded.Value().History() == store_.History()) {
        return false;
    }
    store_ = std::move(loaded).Value();
    state_.recentDraws = store_.Recent(state_.drawCount);
    // selectedDraw is a history index 0..drawCount: a shorter history moves it to its end.
    if (state_.selectedDraw > state_.drawCount) {
        state_.selectedDraw = state_.drawCount;
    }
    return true;
}

bool AnalyzerApplication::FileIsAsLastKnown() const {
    // Without the exists test, a file missing both then and now could pass as unchanged.
    return file_ && knownStamp_ && knownStamp_->exists &&
           storage::StampOf(file_->Path()) == *knownStamp_;
}

Result<storage::LoggedChange> AnalyzerApplication::UndoLastChange() {
    if (!file_) {
        return Status::Failure("there is no draw file: the program runs on its shipped history "
                               "and no change is logged");
    }
    Result<storage::LoggedChange> undone = file_->Undo(store_.History());
    if (!undone) {
        return undone;
    }
    // The undo changed only the file; the reload updates the store, the recent draws, the
    // selection and the stamp.
    if (Result<bool> reloaded = ReloadFromFile(); !reloaded) {
        return reloaded.GetStatus();
    }
    return undone;
}

Status AnalyzerApplication::Commit(DrawStore next,
                                   std::span<const storage::HistoryChange> changes) {
    if (file_) {
        // store_ still holds the old history here, the one the changes start from; a failure
        // returns before memory is touched.
        if (Status saved = file_->Apply(store_.History(), changes); !saved) {
            return saved;
        }
        knownStamp_ = storage::StampOf(file_->Path());
    }
    store_ = std::move(next);
    state_.recentDraws = store_.Recent(state_.drawCount);
    return {};
}

} // namespace kr
