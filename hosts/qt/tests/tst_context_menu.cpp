// The context menu of the real window on the real program: its three items and when they are
// enabled, the right button opening it without reaching the view, "Copy Picture" putting the
// view's exact pixels on the clipboard, and the two saves going through the export library
// to the path the (injected) file chooser names, a failure said in a message dialog.
#include "app/exports.h"
#include "app/view_catalog.h"
#include "core/commands.h"
#include "hosts/qt/host_window.h"
#include "hosts/qt/surface_view.h"
#include "same_pixels.h"
#include "shell/application.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMimeData>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>

namespace {

// The program as main.cpp puts it together, on the shipped history, with the file chooser
// answered by the test: it records what it was asked and gives `answer`.
struct Program {
    Program()
        : app(kr::DefaultViewCatalog()), exporter(app, "1.0.0-test"),
          host(app.Desktop(), 1, kr::qt::ResourceIcon) {
        host.SetExporter(&exporter);
        host.SetDialogMode(kr::qt::HostWindow::DialogMode::Dismiss);
        host.SetSaveChooser([this](bool figures, const QString& suggested) {
            asked.push_back({figures, suggested});
            return answer;
        });
        app.InitMainWindow();
        host.Sync();
        host.show();
    }
    kr::AnalyzerApplication app;
    kr::ViewExporter exporter;
    kr::qt::HostWindow host;
    std::optional<kr::qt::HostWindow::SaveChoice> answer;
    std::vector<std::pair<bool, QString>> asked;
};

QStringList Texts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        texts << action->text();
    }
    return texts;
}

QList<bool> States(const QMenu* menu) {
    QList<bool> states;
    for (const QAction* action : menu->actions()) {
        states << action->isEnabled();
    }
    return states;
}

using kr::qt::test::Pixels;
using kr::qt::test::SamePixels;

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class ContextMenuTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void threeItemsEnabledForTheWindowShown();
    void theRightButtonOpensTheMenuAndNeverReachesTheView();
    void theMainWindowOffersTheImportFirst();
    void copyPicturePutsTheExactPixelsOnTheClipboard();
    void savePictureWritesTheSurfaceWithItsProvenance();
    void exportFiguresWritesCsvOrJson();
    void aCancelledChoiceWritesNothing();
    void aFileThatCannotBeWrittenIsSaidInADialog();
    void saveDialogsStartInTheLastFolderSaved();
    void theLastFolderIsKeptInTheSettings();
};

void ContextMenuTest::threeItemsEnabledForTheWindowShown() {
    Program p;
    QMenu* menu = p.host.ContextMenu();
    QVERIFY(menu != nullptr);
    QCOMPARE(Texts(menu), (QStringList{QString::fromUtf8("Save Picture As\u2026"), "Copy Picture",
                                       QString::fromUtf8("Export Figures As\u2026")}));
    // The main window has a picture and no figures.
    p.host.ShowContextMenu(p.host.mapToGlobal(QPoint(100, 100)));
    QCOMPARE(States(menu), (QList<bool>{true, true, false}));
    menu->hide();
    // Every view has both.
    for (int button = kr::idFrequencyAnalyses; button <= kr::idRandomGenerator; ++button) {
        if (button == kr::idExitProgram) {
            continue;
        }
        QVERIFY(p.host.PressButton(button));
        p.host.ShowContextMenu(p.host.mapToGlobal(QPoint(100, 100)));
        QCOMPARE(States(menu), (QList<bool>{true, true, true}));
        menu->hide();
        QVERIFY(p.host.PressButton(kr::idExitView));
    }
}

void ContextMenuTest::theRightButtonOpensTheMenuAndNeverReachesTheView() {
    Program p;
    QVERIFY(QTest::qWaitForWindowExposed(&p.host));
    QVERIFY(p.host.PressButton(kr::idConjunctionAnalyses));
    QCOMPARE(p.app.State().conjunctionClickX, 1000); // no click pending
    QTRY_COMPARE(p.host.childAt(p.host.ClientView()->mapTo(&p.host, QPoint(150, 200))),
                 static_cast<QWidget*>(p.host.ClientView())); // laid out
    // A right press on number 7's column, through the window as the platform delivers it.
    const QPoint at = p.host.ClientView()->mapTo(&p.host, QPoint(150, 200));
    QTest::mousePress(p.host.windowHandle(), Qt::RightButton, {}, at);
    QTRY_VERIFY(p.host.ContextMenu()->isVisible());
    QTest::mouseRelease(p.host.windowHandle(), Qt::RightButton, {}, at);
    p.host.ContextMenu()->hide();
    QCOMPARE(p.app.State().conjunctionClickX, 1000);
    QCOMPARE(p.app.State().testedNumber, 1);
    // The left button still reaches the view.
    QTest::mouseClick(p.host.ClientView(), Qt::LeftButton, {}, QPoint(150, 200));
    QCOMPARE(p.app.State().conjunctionClickX, 150);
}

// With an import handler, as the program has it, the main window's menu starts with the
// import; a view's menu has only the exports.
void ContextMenuTest::theMainWindowOffersTheImportFirst() {
    Program p;
    p.host.SetImportHandler([](const QString&) {});
    const QString save = QString::fromUtf8("Save Picture As\u2026");
    const QString figures = QString::fromUtf8("Export Figures As\u2026");
    p.host.ShowContextMenu(p.host.mapToGlobal(QPoint(100, 100)));
    QCOMPARE(Texts(p.host.ContextMenu()), (QStringList{kr::qt::HostWindow::ImportMenuText(), "",
                                                       save, "Copy Picture", figures}));
    QVERIFY(p.host.ContextMenu()->actions()[1]->isSeparator());
    p.host.ContextMenu()->hide();
    QVERIFY(p.host.PressButton(kr::idArchives));
    p.host.ShowContextMenu(p.host.mapToGlobal(QPoint(100, 100)));
    QCOMPARE(Texts(p.host.ContextMenu()), (QStringList{save, "Copy Picture", figures}));
    p.host.ContextMenu()->hide();
}

void ContextMenuTest::copyPicturePutsTheExactPixelsOnTheClipboard() {
    Program p;
    QVERIFY(p.host.PressButton(kr::idRegressionAnalyses));
    QVERIFY(p.host.ChooseMenu(kr::cmNumberToTestFirst + 16)); // 17
    QApplication::clipboard()->clear();
    p.host.ContextMenu()->actions()[1]->trigger();
    const QImage expected = Pixels(*p.host.Shown());
    QCOMPARE(expected.size(), QSize(638, 440));
    const QMimeData* data = QApplication::clipboard()->mimeData();
    QVERIFY(data != nullptr && data->hasImage());
    QVERIFY(SamePixels(qvariant_cast<QImage>(data->imageData()), expected));
    // The PNG beside it carries the provenance.
    const QImage png = QImage::fromData(data->data(QStringLiteral("image/png")), "PNG");
    QVERIFY(SamePixels(png, expected));
    QCOMPARE(png.text(QStringLiteral("view")), QString("regression"));
    QCOMPARE(png.text(QStringLiteral("choices")), QString("number=17"));
}

void ContextMenuTest::savePictureWritesTheSurfaceWithItsProvenance() {
    Program p;
    QTemporaryDir dir;
    QVERIFY(p.host.PressButton(kr::idFrequencyAnalyses));
    QVERIFY(p.host.PressButton(kr::idSpan10));
    const QString path = dir.filePath(QStringLiteral("picture.png"));
    p.answer = kr::qt::HostWindow::SaveChoice{path, kr::ExportFormat::Png};
    p.host.ContextMenu()->actions()[0]->trigger();
    QCOMPARE(p.asked.size(), std::size_t{1});
    QCOMPARE(p.asked[0], std::make_pair(false, QString("frequency-past-10-draws.png")));
    const QImage saved(path);
    QVERIFY(SamePixels(saved, Pixels(*p.host.Shown())));
    QCOMPARE(saved.text(QStringLiteral("program")), QString("kestrana 1.0.0-test"));
    QCOMPARE(saved.text(QStringLiteral("history-sha256")),
             QString::fromStdString(kr::HistorySha256(p.app.Store().History())));
    QCOMPARE(saved.text(QStringLiteral("range")),
             QString("364 (1997-02-04) to 373 (1997-02-26), 10 draws"));
    // The library's bytes exactly.
    const kr::Result<std::string> bytes = p.exporter.Export(*p.host.Shown(), kr::ExportFormat::Png);
    QVERIFY(bytes.Ok());
    QCOMPARE(FileBytes(path), QByteArray::fromStdString(bytes.Value()));
}

void ContextMenuTest::exportFiguresWritesCsvOrJson() {
    Program p;
    QTemporaryDir dir;
    QVERIFY(p.host.PressButton(kr::idOverdueChart));
    const QString csv = dir.filePath(QStringLiteral("figures.csv"));
    p.answer = kr::qt::HostWindow::SaveChoice{csv, kr::ExportFormat::Csv};
    QVERIFY(p.host.ExportFiguresAs());
    QCOMPARE(p.asked.back(), std::make_pair(true, QString("overdue.csv")));
    const QByteArray text = FileBytes(csv);
    QVERIFY(text.startsWith("# program: kestrana 1.0.0-test\n# view: overdue\n"));
    QVERIFY(text.contains("\nlo,hi,scale\n"));

    const QString json = dir.filePath(QStringLiteral("figures.json"));
    p.answer = kr::qt::HostWindow::SaveChoice{json, kr::ExportFormat::Json};
    p.host.ContextMenu()->actions()[2]->trigger();
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(FileBytes(json), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonObject root = document.object();
    QCOMPARE(root["provenance"].toObject()["view"].toString(), QString("overdue"));
    QCOMPARE(root["provenance"].toObject()["history"].toObject()["draws"].toInt(), 374);
    QCOMPARE(root["figures"].toObject()["summary"].toObject()["scale"].toInt(), 97);
}

void ContextMenuTest::aCancelledChoiceWritesNothing() {
    Program p;
    QTemporaryDir dir;
    QVERIFY(p.host.PressButton(kr::idPatterns));
    p.answer.reset();
    QVERIFY(!p.host.SavePictureAs());
    QVERIFY(!p.host.ExportFiguresAs());
    QCOMPARE(p.asked.size(), std::size_t{2});
    QVERIFY(QDir(dir.path()).isEmpty());
    QVERIFY(p.app.Desktop().DialogsShown().empty());
}

void ContextMenuTest::aFileThatCannotBeWrittenIsSaidInADialog() {
    Program p;
    QTemporaryDir dir;
    QVERIFY(p.host.PressButton(kr::idSkippingHabit));
    p.answer = kr::qt::HostWindow::SaveChoice{dir.path(), kr::ExportFormat::Csv}; // a folder
    QVERIFY(!p.host.ExportFiguresAs());
    const auto& dialogs = p.app.Desktop().DialogsShown();
    QCOMPARE(dialogs.size(), std::size_t{1});
    QCOMPARE(dialogs[0].caption, std::string("Export Figures As"));
    QVERIFY(!p.host.LastDialogPicture().isNull());
    QCOMPARE(p.app.State().viewMode, 9); // the view stays
}

// The first save suggests a bare name; later ones (pictures and figures alike) a path in the
// folder of the last file written. A failed save or a cancelled one moves nothing, and a
// folder removed since is forgotten.
void ContextMenuTest::saveDialogsStartInTheLastFolderSaved() {
    Program p;
    QTemporaryDir first;
    QTemporaryDir second;
    QVERIFY(p.host.PressButton(kr::idRegressionAnalyses));
    p.answer = kr::qt::HostWindow::SaveChoice{first.filePath("a.png"), kr::ExportFormat::Png};
    QVERIFY(p.host.SavePictureAs());
    QCOMPARE(p.asked.back().second, QString("regression-number-1.png"));

    p.answer = kr::qt::HostWindow::SaveChoice{second.filePath("b.csv"), kr::ExportFormat::Csv};
    QVERIFY(p.host.ExportFiguresAs());
    QCOMPARE(p.asked.back(), std::make_pair(true, first.filePath("regression-number-1.csv")));

    p.answer = kr::qt::HostWindow::SaveChoice{first.path(), kr::ExportFormat::Png}; // a folder
    QVERIFY(!p.host.SavePictureAs());
    p.answer.reset();
    QVERIFY(!p.host.SavePictureAs());
    QVERIFY(!p.host.SavePictureAs());
    QCOMPARE(p.asked.back(), std::make_pair(false, second.filePath("regression-number-1.png")));

    const QString gone = second.path();
    second.remove();
    QVERIFY(!p.host.SavePictureAs());
    QCOMPARE(p.asked.back(), std::make_pair(false, QString("regression-number-1.png")));
    QVERIFY(!QFileInfo::exists(gone));
}

// With settings, the next window (the next run of the program) starts where the last saved.
void ContextMenuTest::theLastFolderIsKeptInTheSettings() {
    QTemporaryDir config;
    QTemporaryDir pictures;
    const QString file = config.filePath("kestrana.conf");
    {
        QSettings settings(file, QSettings::IniFormat);
        Program p;
        p.host.SetFolderSettings(&settings);
        QVERIFY(p.host.PressButton(kr::idOverdueChart));
        p.answer = kr::qt::HostWindow::SaveChoice{pictures.filePath("o.png"), kr::ExportFormat::Png};
        QVERIFY(p.host.SavePictureAs());
        QCOMPARE(p.asked.back().second, QString("overdue.png"));
    }
    QSettings settings(file, QSettings::IniFormat);
    QCOMPARE(settings.value("files/last-save-folder").toString(), pictures.path());
    Program p;
    p.host.SetFolderSettings(&settings);
    QVERIFY(p.host.PressButton(kr::idOverdueChart));
    p.answer.reset();
    QVERIFY(!p.host.ExportFiguresAs());
    QCOMPARE(p.asked.back(), std::make_pair(true, pictures.filePath("overdue.csv")));
}

QTEST_MAIN(ContextMenuTest)
#include "tst_context_menu.moc"
