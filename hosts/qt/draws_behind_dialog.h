// "Draws Behind This…": the list of the draws behind the bar, cell or point a right click was
// on (app/draws_behind.h), in a window of its own that stays open beside the view (not
// modal). The counted numbers are bold; what chance alone gives is said under the table.
// Copy puts the table on the clipboard, tab-separated; Export CSV… writes the list's CSV
// through the atomic file writer.
#pragma once

#include "app/draws_behind.h"
#include "hosts/qt/save_folder.h"

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace kr::qt {

class DrawsBehindDialog : public QDialog {
    Q_OBJECT

public:
    explicit DrawsBehindDialog(QWidget* parent = nullptr);

    // Shows `list` in place of the one shown before; Export CSV… suggests `fileName` for it
    // (DrawsBehindFileName: the view, its choices and the target in words).
    void Show(DrawsBehindList list, QString fileName = QStringLiteral("draws-behind.csv"));
    const QString& FileName() const { return fileName_; }
    const DrawsBehindList& List() const { return list_; }
    // Moves the dialog next to `window`, to its right where the screen has room, else to its
    // left, so that the chart it explains stays in sight (as much of it as the screen allows).
    void PlaceBeside(const QWidget& window);

    // Copy: the list's header and rows, tab-separated, on the clipboard.
    void CopyList() const;
    // Writes the list's CSV to `path` (a temporary file renamed into place); a failure is
    // said in a message box unless `quiet`, and leaves what was at `path`.
    bool ExportList(const QString& path, bool quiet = false) const;

    // Where Export CSV… writes: the path chosen, empty when cancelled. The default asks with
    // a QFileDialog; tests answer at once.
    using PathChooser = std::function<QString(const QString& suggestedName)>;
    void SetPathChooser(PathChooser chooser) { choosePath_ = std::move(chooser); }
    // The folder Export CSV… starts in and the one it keeps after a file is written: the
    // program's folder of the last file saved, shared with "Save Picture As…".
    using SaveFolder = qt::SaveFolder;
    void SetSaveFolder(SaveFolder folder) { saveFolder_ = std::move(folder); }

    QTableWidget* Table() const { return table_; }
    QLabel* Heading() const { return heading_; }
    QLabel* Chance() const { return chance_; }
    QPushButton* CopyButton() const { return copy_; }
    QPushButton* ExportButton() const { return export_; }

private:
    void ChooseExport();

    DrawsBehindList list_;
    QLabel* heading_ = nullptr;
    QTableWidget* table_ = nullptr;
    QLabel* chance_ = nullptr;
    QPushButton* copy_ = nullptr;
    QPushButton* export_ = nullptr;
    PathChooser choosePath_;
    QString fileName_;
    SaveFolder saveFolder_;
};

} // namespace kr::qt
