// "Draws Behind This…" in the real window's context menu: offered first in the menu where a
// right click is on a bar, a cell or a point of a view, and nowhere else; the list it opens
// shows, row by row, the store's draws with the counted number bold, or the working of an
// 'OVERDUE' rating that comes to the chart's own figure; Copy and Export CSV… give the list's
// texts.
#include "app/draws_behind.h"
#include "app/exports.h"
#include "app/pointer_target.h"
#include "core/commands.h"
#include "hosts/qt/draws_behind_dialog.h"
#include "hosts/qt/host_window.h"
#include "hosts/qt/hosted_program.h"
#include "hosts/qt/surface_view.h"
#include "shell/chart_parts.h"
#include "views/frequency_analysis.h"
#include "views/overdue_analysis.h"
#include "views/skipping_habit_analysis.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <optional>
#include <vector>

namespace {

// The context menu for a right click at client point (x, y) of the view shown.
QMenu* MenuAt(kr::qt::HostWindow& host, int x, int y) {
    host.ShowContextMenu(host.ClientView()->mapToGlobal(QPoint(x, y)));
    return host.ContextMenu();
}

// Opens the list from the menu at (x, y); nullptr when the menu does not offer it.
kr::qt::DrawsBehindDialog* OpenAt(kr::qt::HostedProgram& program, int x, int y) {
    QMenu* menu = MenuAt(program.Host(), x, y);
    QAction* item = program.Host().DrawsBehindAction();
    if (item == nullptr || menu->actions().isEmpty() || menu->actions().first() != item) {
        menu->hide();
        return nullptr;
    }
    if (program.DrawsBehind() != nullptr) {
        program.DrawsBehind()->hide(); // so that the wait below sees the new list shown
    }
    item->trigger();
    menu->hide();
    if (!QTest::qWaitFor([&] { return program.DrawsBehind() != nullptr && program.DrawsBehind()->isVisible(); })) {
        return nullptr;
    }
    return program.DrawsBehind();
}

QString Cell(const QTableWidget* table, int row, int column) {
    const QTableWidgetItem* item = table->item(row, column);
    return item == nullptr ? QString() : item->text();
}

bool Bold(const QTableWidget* table, int row, int column) {
    const QTableWidgetItem* item = table->item(row, column);
    return item != nullptr && item->font().bold();
}

int ColumnOf(const QTableWidget* table, const QString& name) {
    for (int c = 0; c < table->columnCount(); ++c) {
        if (table->horizontalHeaderItem(c)->text() == name) {
            return c;
        }
    }
    return -1;
}

// Every row of the table is the store's draw at its index, with exactly `marked` bold among
// its numbers; the number of rows is returned.
int CheckDrawRows(const QTableWidget* table, const kr::DrawHistory& history, int marked) {
    const int index = ColumnOf(table, QStringLiteral("Index"));
    if (index < 0) {
        return -1;
    }
    int rows = 0;
    for (int r = 0; r < table->rowCount(); ++r) {
        if (Cell(table, r, index).isEmpty()) {
            continue; // the current run of the gap lists has no ending draw
        }
        bool ok = false;
        const int i = Cell(table, r, index).toInt(&ok);
        if (!ok || i < 0 || i >= static_cast<int>(history.size())) {
            return -1;
        }
        for (int j = 0; j < kr::kNumbersPerDraw; ++j) {
            const int number = history[static_cast<std::size_t>(i)].Number(j + 1);
            if (Cell(table, r, index + 2 + j) != QString::number(number) ||
                Bold(table, r, index + 2 + j) != (number == marked)) {
                return -1;
            }
        }
        ++rows;
    }
    return rows;
}

} // namespace

class DrawsBehindTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aBarsListHoldsTheStoresDrawsItCounts();
    void anOverdueBarShowsTheWorkingOfItsRating();
    void aSkipCellListsItsGaps();
    void offTheBarsAndOnTheMainWindowNothingIsOffered();
    void copyAndExportGiveTheListsTexts();
    void everyViewShowsItsListCellForCell();
    void anOpenListFollowsItsView();
    void aZoomedWindowFindsTheSameBar();
    void ctrlQInTheListOrTheStatisticsEndsTheProgram();
};

void DrawsBehindTest::aBarsListHoldsTheStoresDrawsItCounts() {
    kr::qt::HostedProgram program(kr::DrawData(), 1);
    program.Host().show();
    const kr::DrawHistory& history = program.App().Store().History();
    QVERIFY(program.Host().PressButton(kr::idFrequencyAnalyses));
    for (const int span : {1, 3}) {
        QVERIFY(program.Host().PressButton(kr::idSpan200 + span - 1));
        const kr::FrequencyFigures figures =
            kr::ComputeFrequencyFigures(program.App().State().recentDraws, span);
        for (const int n : {1, 17, 38}) {
            kr::qt::DrawsBehindDialog* dialog = OpenAt(program, kr::BarX(n), 200);
            QVERIFY(dialog != nullptr);
            QVERIFY(!dialog->isModal());
            QCOMPARE(CheckDrawRows(dialog->Table(), history, n),
                     static_cast<int>(figures.counts[static_cast<std::size_t>(n)]));
            QVERIFY(dialog->Chance()->text().contains(QStringLiteral("Chance alone")));
        }
    }
}

void DrawsBehindTest::anOverdueBarShowsTheWorkingOfItsRating() {
    kr::qt::HostedProgram program(kr::DrawData(), 1);
    program.Host().show();
    QVERIFY(program.Host().PressButton(kr::idOverdueChart));
    const kr::OverdueFigures figures = kr::ComputeOverdueFigures(program.App().State().recentDraws);
    for (const int n : {2, 25}) {
        kr::qt::DrawsBehindDialog* dialog = OpenAt(program, kr::BarX(n), 300);
        QVERIFY(dialog != nullptr);
        const QTableWidget* table = dialog->Table();
        const int last = table->rowCount() - 1;
        const int rating = table->columnCount() - 1;
        QCOMPARE(Cell(table, last, rating),
                 QString::fromStdString(kr::RealText(figures.ratings[static_cast<std::size_t>(n)])));
        QVERIFY(Bold(table, last, rating));
    }
}

void DrawsBehindTest::aSkipCellListsItsGaps() {
    kr::qt::HostedProgram program(kr::DrawData(), 1);
    program.Host().show();
    const kr::DrawHistory& history = program.App().Store().History();
    QVERIFY(program.Host().PressButton(kr::idSkippingHabit));
    const kr::AppState& state = program.App().State();
    const kr::SkipTable table = kr::CountSkips(
        history, state.testedNumber, kr::SkipSpanLength(state.drawsToTest, static_cast<int>(history.size())));
    // Cells (0, 3) and (1, 2): the gaps of 3 and of 12 draws, each box from x 40 k + 139 and
    // y 30 r + 63.
    for (const auto& [row, column] : {std::pair{0, 3}, std::pair{1, 2}}) {
        kr::qt::DrawsBehindDialog* dialog = OpenAt(program, 40 * column + 150, 30 * row + 75);
        QVERIFY(dialog != nullptr);
        QCOMPARE(dialog->Table()->rowCount(), table[static_cast<std::size_t>(10 * row + column)]);
        QVERIFY(CheckDrawRows(dialog->Table(), history, state.testedNumber) >= 0);
    }
}

void DrawsBehindTest::offTheBarsAndOnTheMainWindowNothingIsOffered() {
    kr::qt::HostedProgram program(kr::DrawData(), 1);
    program.Host().show();
    const auto offered = [&](int x, int y) {
        QMenu* menu = MenuAt(program.Host(), x, y);
        QAction* item = program.Host().DrawsBehindAction();
        const bool in = item != nullptr && menu->actions().contains(item);
        menu->hide();
        return in;
    };
    QVERIFY(!offered(300, 200)); // the main window has no figures
    QVERIFY(program.Host().PressButton(kr::idFrequencyAnalyses));
    QVERIFY(offered(kr::BarX(5), 200));
    QVERIFY(!offered(kr::BarX(1) - 8, 200)); // left of the first column
    QVERIFY(!offered(kr::BarX(5), 380));     // below the chart
    // The item comes first, a separator after it; the rest of the menu is as before.
    MenuAt(program.Host(), kr::BarX(5), 200);
    const QList<QAction*> actions = program.Host().ContextMenu()->actions();
    program.Host().ContextMenu()->hide();
    QVERIFY(actions.size() >= 3);
    QCOMPARE(actions[0]->text(), kr::qt::HostWindow::DrawsBehindMenuText());
    QVERIFY(actions[1]->isSeparator());
    QCOMPARE(actions.last()->text(), kr::qt::HostWindow::StatisticsMenuText());
    // A build of the menu that no right click asked for offers no list.
    program.Host().SetExporter(nullptr);
    QVERIFY(program.Host().DrawsBehindAction() == nullptr);
}

void DrawsBehindTest::copyAndExportGiveTheListsTexts() {
    kr::qt::HostedProgram program(kr::DrawData(), 1);
    program.Host().show();
    QVERIFY(program.Host().PressButton(kr::idFrequencyChart));
    QVERIFY(program.Host().PressButton(kr::idOpenSecondLevel));
    kr::qt::DrawsBehindDialog* dialog = OpenAt(program, kr::BarX(9), 250);
    QVERIFY(dialog != nullptr);
    QCOMPARE(CheckDrawRows(dialog->Table(), program.App().Store().History(), 9),
             dialog->Table()->rowCount());
    QApplication::clipboard()->clear();
    dialog->CopyButton()->click();
    QCOMPARE(QApplication::clipboard()->text(),
             QString::fromStdString(kr::DrawsBehindTabs(dialog->List())));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.csv"));
    // The name suggested says the view, its choices and the bar, as the view's own exports
    // name their files; with no file saved yet, no folder before it.
    const QString name = QStringLiteral("frequency-chart-draw-1997-02-26-bar-9-draws-behind.csv");
    QStringList suggestions;
    dialog->SetPathChooser([&](const QString& suggested) {
        suggestions << suggested;
        return suggested == name ? path : QString();
    });
    dialog->ExportButton()->click();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const std::string csv = file.readAll().toStdString();
    QCOMPARE(csv, kr::DrawsBehindCsv(dialog->List()));
    // The folder of the file written becomes the program's last one: the next export (and
    // the view's "Save Picture As…") starts there.
    QCOMPARE(program.Host().LastSaveFolder(), QFileInfo(path).absolutePath());
    dialog->SetPathChooser([&](const QString& suggested) {
        suggestions << suggested;
        return QString();
    });
    dialog->ExportButton()->click();
    QCOMPARE(suggestions, QStringList({name, QDir(dir.path()).filePath(name)}));
    // It names the program and the history it was made from, as the program's other files do.
    QVERIFY(csv.rfind("# program: kestrana ", 0) == 0);
    QVERIFY(csv.find("# history-sha256: " + kr::HistorySha256(program.App().Store().History()) +
                     "\n") != std::string::npos);
    QVERIFY(csv.find("\n# list: Frequency Chart: ") != std::string::npos);
    // A folder that does not exist: the export fails and writes nothing.
    const QString missing = dir.filePath(QStringLiteral("no/such/list.csv"));
    QVERIFY(!dialog->ExportList(missing, true));
    QVERIFY(!QFile::exists(missing));
    // Not quiet, the failure is said in a warning box that names the file, with a capital.
    QString said;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer::singleShot(0, dialog, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box != nullptr) {
            said = box->text();
            icon = box->icon();
            box->accept();
        }
    });
    QVERIFY(!dialog->ExportList(missing));
    QCOMPARE(icon, QMessageBox::Warning);
    QVERIFY2(said.startsWith(QStringLiteral("Cannot write ")), qPrintable(said));
    QVERIFY2(said.contains(missing), qPrintable(said));
    QVERIFY(!QFile::exists(missing));
}

// On each of the eight views the dialog shows the list of the target under the click, every
// cell's text and weight as the list gives them.
void DrawsBehindTest::everyViewShowsItsListCellForCell() {
    struct Case {
        const char* what;
        std::vector<int> buttons; // from the main window
        int x;
        int y;
    };
    const Case cases[] = {
        {"frequency bar 17", {kr::idFrequencyAnalyses}, kr::BarX(17), 200},
        {"regression row 2", {kr::idRegressionAnalyses}, 200, 40},
        {"regression slot 150", {kr::idRegressionAnalyses}, 3 * 150 + 18, 200},
        {"conjunction bar 12", {kr::idConjunctionAnalyses}, kr::BarX(12), 200},
        {"overdue bar 25", {kr::idOverdueChart}, kr::BarX(25), 300},
        {"patterns slot 150, row 10", {kr::idPatterns}, 3 * 150 + 17, 110},
        {"skip cell (1, 2)", {kr::idSkippingHabit}, 230, 100},
        {"chart bar 9", {kr::idFrequencyChart, kr::idOpenSecondLevel}, kr::BarX(9), 250},
        {"trend point", {kr::idArchives, kr::idOpenSecondLevel}, 200, 200},
    };
    for (const Case& c : cases) {
        kr::qt::HostedProgram program(kr::DrawData(), 1);
        program.Host().show();
        for (const int button : c.buttons) {
            QVERIFY2(program.Host().PressButton(button), c.what);
        }
        const std::optional<kr::PointerTarget> target = kr::PointerTargetAt(
            program.App().State(), program.App().Store().History(), c.x, c.y);
        QVERIFY2(target.has_value(), c.what);
        const kr::DrawsBehindList list =
            kr::DrawsBehindOf(program.App().State(), program.App().Store().History(), *target);
        QVERIFY2(!list.rows.empty(), c.what);
        kr::qt::DrawsBehindDialog* dialog = OpenAt(program, c.x, c.y);
        QVERIFY2(dialog != nullptr, c.what);
        const QTableWidget* table = dialog->Table();
        QCOMPARE(dialog->Heading()->text(), QString::fromStdString(list.title));
        QCOMPARE(table->rowCount(), static_cast<int>(list.rows.size()));
        QCOMPARE(table->columnCount(), static_cast<int>(list.columns.size()));
        for (int r = 0; r < table->rowCount(); ++r) {
            const kr::DrawsBehindRow& row = list.rows[static_cast<std::size_t>(r)];
            for (int col = 0; col < table->columnCount(); ++col) {
                const kr::DrawsBehindCell& cell = row.cells[static_cast<std::size_t>(col)];
                QCOMPARE(Cell(table, r, col), QString::fromStdString(cell.text));
                QCOMPARE(Bold(table, r, col), cell.counted);
            }
        }
    }
}

// The list shown beside its view is made again when the view's choices change, for the same
// bar; once another window is shown it stays as it was.
void DrawsBehindTest::anOpenListFollowsItsView() {
    kr::qt::HostedProgram program(kr::DrawData(), 1);
    program.Host().show();
    const kr::DrawHistory& history = program.App().Store().History();
    QVERIFY(program.Host().PressButton(kr::idFrequencyAnalyses));
    kr::qt::DrawsBehindDialog* dialog = OpenAt(program, kr::BarX(17), 200);
    QVERIFY(dialog != nullptr);
    const kr::RecentDraws& recent = program.App().State().recentDraws;
    QCOMPARE(dialog->Table()->rowCount(),
             static_cast<int>(kr::ComputeFrequencyFigures(recent, 1).counts[17]));
    QVERIFY(program.Host().PressButton(kr::idSpan25));
    QCOMPARE(CheckDrawRows(dialog->Table(), history, 17),
             static_cast<int>(kr::ComputeFrequencyFigures(recent, 4).counts[17]));
    QVERIFY(dialog->Heading()->text().contains(QStringLiteral("past 25 draws")));
    const std::string past25 = kr::DrawsBehindCsv(dialog->List());
    QVERIFY(program.Host().PressButton(kr::idExitView));
    QVERIFY(program.Host().PressButton(kr::idConjunctionAnalyses));
    QCOMPARE(kr::DrawsBehindCsv(dialog->List()), past25);

    // The Trend Graph's point follows the tested number: the same draw, the new number's walk.
    QVERIFY(program.Host().PressButton(kr::idExitView));
    QVERIFY(program.Host().PressButton(kr::idArchives));
    QVERIFY(program.Host().PressButton(kr::idOpenSecondLevel));
    dialog = OpenAt(program, 200, 200);
    QVERIFY(dialog != nullptr);
    const QString before = dialog->Heading()->text();
    QVERIFY(program.Host().PressButton(kr::idNumberUp));
    QCOMPARE(program.App().State().testedNumber, 2);
    QVERIFY(dialog->Heading()->text() != before);
    QVERIFY(dialog->Heading()->text().endsWith(QStringLiteral(" for 2")));
    QCOMPARE(CheckDrawRows(dialog->Table(), history, 2), 1);
}

// At zoom 2 a right click on the widget's pixel (2x, 2y) is on client point (x, y): the same
// bar as at zoom 1, and a widget pixel between two columns at zoom 1 is off them here too.
void DrawsBehindTest::aZoomedWindowFindsTheSameBar() {
    kr::qt::HostedProgram program(kr::DrawData(), 2);
    program.Host().show();
    QCOMPARE(program.Host().ClientView()->Zoom(), 2);
    QVERIFY(program.Host().PressButton(kr::idFrequencyAnalyses));
    kr::qt::DrawsBehindDialog* dialog = OpenAt(program, 2 * kr::BarX(17) + 1, 2 * 200 + 1);
    QVERIFY(dialog != nullptr);
    QVERIFY(dialog->Heading()->text().endsWith(QStringLiteral("that hold 17")));
    // Client x BarX(1) - 8 (left of bar 1's column) is widget x 2 * (BarX(1) - 8).
    MenuAt(program.Host(), 2 * (kr::BarX(1) - 8), 2 * 200);
    QVERIFY(program.Host().DrawsBehindAction() == nullptr);
    program.Host().ContextMenu()->hide();
    // Widget x 2 * BarX(17) + 14 is client x BarX(17) + 7, the column's right edge.
    MenuAt(program.Host(), 2 * (kr::BarX(17) + 7) + 1, 2 * 200);
    QVERIFY(program.Host().DrawsBehindAction() != nullptr);
    program.Host().ContextMenu()->hide();
}

// The program's own windows beside the views take its Ctrl+Q, as the main window and the
// views do: the list of the draws behind a bar, and the statistics window.
void DrawsBehindTest::ctrlQInTheListOrTheStatisticsEndsTheProgram() {
    for (const bool statistics : {false, true}) {
        kr::qt::HostedProgram program(kr::DrawData(), 1);
        program.Host().show();
        QVERIFY(QTest::qWaitForWindowExposed(&program.Host()));
        QVERIFY(program.Host().PressButton(kr::idFrequencyAnalyses));
        QWidget* window = nullptr;
        if (statistics) {
            program.OpenStatistics();
            window = program.Statistics();
        } else {
            window = OpenAt(program, kr::BarX(17), 200);
        }
        QVERIFY(window != nullptr);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QVERIFY(!program.Host().Ended());
        QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
        QVERIFY2(program.Host().Ended(), statistics ? "statistics" : "list");
    }
}

QTEST_MAIN(DrawsBehindTest)
#include "tst_draws_behind.moc"
