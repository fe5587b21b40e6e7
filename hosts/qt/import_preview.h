// Import of a results file in the real window: a CSV file dropped on the main window, or
// chosen with its context menu's "Import Results…", is read and planned against the history
// the program runs on, and the plan is shown in a preview before anything changes.
//
// The preview is a Qt dialog of its own (not one of the program's dialog templates): a
// table of what would change, one row per draw (index, date as the program shows it, old and
// new numbers, and whether it is added, corrected or a conflict left alone), under it the
// import's report as `kestrana import` prints it (every error with its line, the counts),
// a check box that makes the conflicts corrections (the --correct of the command), and the
// buttons "Import" (only for a plan without errors that changes something) and "Cancel".
// Only "Import" changes anything: the application's import step (AnalyzerApplication::
// ImportResults) commits to the draw file first and then to the program's memory.
//
// A plan is made on a thread of its own (PlanWithProgress): the window goes on painting and
// answering while a large file is read, a progress dialog shows how far the reading has come
// and its "Cancel" stops the plan, which then changes nothing.
#pragma once

#include "core/results_import.h"
#include "hosts/qt/host_window.h"
#include "shell/application.h"

#include <QDialog>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace kr::qt {

class ImportPreviewDialog : public QDialog {
    Q_OBJECT

public:
    // Makes the plan of the file, with corrections (true) or without; none when the user
    // cancelled it.
    using Planner = std::function<std::optional<ImportPlan>(bool correct)>;

    // Shows planner(false) at once; the check box plans again (and, when that plan is
    // cancelled, goes back, the plan shown as it was). source and store name the results
    // file and the draw file for the line above the table.
    ImportPreviewDialog(Planner planner, const QString& source, const QString& store,
                        QWidget* parent = nullptr);

    // Whether the first plan was cancelled: then there is nothing to show.
    bool Cancelled() const { return cancelled_; }

    // The plan now shown, the one "Import" takes.
    const ImportPlan& Plan() const { return plan_; }

    // The widgets, for tests.
    QTableWidget* Table() const { return table_; }
    QPlainTextEdit* Report() const { return report_; }
    QCheckBox* CorrectBox() const { return correct_; }
    QPushButton* ImportButton() const { return import_; }
    QPushButton* CancelButton() const { return cancel_; }
    QLabel* Heading() const { return heading_; }

private:
    void Show(ImportPlan plan);

    Planner planner_;
    ImportPlan plan_;
    bool cancelled_ = false;
    QString from_; // "From <source> into <store>"
    QLabel* heading_ = nullptr;
    QTableWidget* table_ = nullptr;
    QPlainTextEdit* report_ = nullptr;
    QCheckBox* correct_ = nullptr;
    QPushButton* import_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

// A plan made by `job` on a thread of its own. The calling (GUI) thread goes on handling
// events meanwhile: a plan not done within a tenth of a second brings up a modal progress
// dialog over `parent`, with `label`, a bar of how far the job's progress calls say it has
// come, and "Cancel", which makes the next progress call stop the job. Returns the job's
// plan, or none when it was cancelled.
using PlanJob = std::function<std::optional<ImportPlan>(const ImportProgress& progress)>;
std::optional<ImportPlan> PlanWithProgress(QWidget* parent, const QString& label, PlanJob job);

// The whole import of the file at path from the real window: read, plan against app's
// history, preview (modal over host), and on "Import" the application's import step. A file
// that cannot be read and an import that fails are shown in a message dialog of the program
// and change nothing; a plan cancelled in its progress dialog changes nothing either.
// Returns whether the draws changed.
bool ImportResultsFile(AnalyzerApplication& app, HostWindow& host, const QString& path);

} // namespace kr::qt
