// "Change Log…" of the main window's context menu: the draw file's changes as a list (when,
// the draw, its old and new numbers, where the change came from), the same rows as
// `kestrana log`, and "Undo Last Change" with the rules of `kestrana undo`. The host runs it
// modally over the main window, so an undo never changes the draws under an open view.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace kr {
class AnalyzerApplication;
}

namespace kr::qt {

class HostWindow;

class ChangeLogDialog : public QDialog {
    Q_OBJECT

public:
    ChangeLogDialog(AnalyzerApplication& app, HostWindow& host, QWidget* parent = nullptr);

    // Reads the log again and shows it; "Undo Last Change" is offered while the log has a
    // change to undo.
    void Refresh();
    // "Undo Last Change": reverts the newest change that is not an undo and not undone, and
    // runs the program on the result; a refusal is said in the dialog. Returns whether a
    // change was undone.
    bool UndoLastChange();

    QTableWidget* Table() const { return table_; }
    QPushButton* UndoButton() const { return undo_; }
    QLabel* Heading() const { return heading_; }
    QLabel* StatusLine() const { return status_; }

private:
    AnalyzerApplication& app_;
    HostWindow& host_;
    QLabel* heading_ = nullptr;
    QTableWidget* table_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* undo_ = nullptr;
};

} // namespace kr::qt
