// The count charts' "Show the Range Chance Gives" in the real window's context menu: offered
// on the Frequency Analyzer and the Frequency Chart only, off at first, checked while on,
// drawing the band over the chart and taking it away again pixel for pixel, and kept in the
// settings so that the next program starts as the last one was left.
#include "app/chance_bands.h"
#include "app/open_view.h"
#include "core/commands.h"
#include "hosts/qt/host_window.h"
#include "hosts/qt/hosted_program.h"
#include "same_pixels.h"
#include "app/view_catalog.h"

#include <QAction>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

namespace {

using kr::qt::test::Pixels;
using kr::qt::test::SamePixels;

// The item as the menu offers it on the window shown (nullptr when it is not offered).
QAction* BandItem(kr::qt::HostWindow& host) {
    host.ShowContextMenu(host.mapToGlobal(QPoint(100, 100)));
    QAction* item = host.ChanceBandAction();
    host.ContextMenu()->hide();
    return host.ContextMenu()->actions().contains(item) ? item : nullptr;
}

} // namespace

class ChanceBandTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void offeredOnTheTwoCountChartsOnly();
    void turningItOnDrawsTheBandAndOffRestoresEveryPixel();
    void theChoiceIsKeptForTheNextProgram();
};

void ChanceBandTest::offeredOnTheTwoCountChartsOnly() {
    kr::qt::HostedProgram program(kr::DrawData(), 1);
    program.OfferChanceBand(nullptr);
    kr::qt::HostWindow& host = program.Host();
    QVERIFY(BandItem(host) == nullptr); // the main window
    for (int button = kr::idFrequencyAnalyses; button <= kr::idRandomGenerator; ++button) {
        if (button == kr::idExitProgram) {
            continue;
        }
        QVERIFY(host.PressButton(button));
        QAction* item = BandItem(host);
        QCOMPARE(item != nullptr, button == kr::idFrequencyAnalyses);
        if (item != nullptr) {
            QCOMPARE(item->text(), kr::qt::HostWindow::ChanceBandMenuText());
            QCOMPARE(item->text(), QStringLiteral("Show the Range Chance Gives"));
            QVERIFY(item->isCheckable());
            QVERIFY(!item->isChecked()); // off by default
        }
        QVERIFY(host.PressButton(kr::idExitView));
    }
    // The Frequency Chart, over its date view; the date view itself has no band.
    QVERIFY(kr::OpenViewOfMode(program.App(), kr::ViewMode::FrequencyChart) != nullptr);
    host.Sync();
    QAction* item = BandItem(host);
    QVERIFY(item != nullptr);
    QVERIFY(!item->isChecked());
    QVERIFY(host.LeaveShownView());
    QCOMPARE(program.App().State().viewMode, kr::ModeNumber(kr::ViewMode::FrequencyChartDate));
    QVERIFY(BandItem(host) == nullptr);
}

void ChanceBandTest::turningItOnDrawsTheBandAndOffRestoresEveryPixel() {
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("kestrana.conf")), QSettings::IniFormat);
    kr::qt::HostedProgram program(kr::DrawData(), 1);
    program.OfferChanceBand(&settings);
    kr::qt::HostWindow& host = program.Host();
    QVERIFY(host.PressButton(kr::idFrequencyAnalyses));
    const QImage off = Pixels(*host.Shown());

    QAction* item = BandItem(host);
    QVERIFY(item != nullptr);
    item->trigger(); // as a click on the item does
    QVERIFY(program.App().ShowsChanceBands());
    const QImage on = Pixels(*host.Shown());
    QVERIFY(on != off);
    QCOMPARE(settings.value(kr::qt::HostedProgram::ChanceBandSettingKey()).toBool(), true);
    // The surface the window shows is the picture the export draws with --band.
    kr::AnalyzerApplication banded(kr::DefaultViewCatalog());
    banded.SetChanceBands(kr::StatisticsChanceBandSource());
    banded.InitMainWindow();
    banded.Desktop().PaintPending();
    const kr::ui::Window* view = kr::OpenViewOfMode(banded, kr::ViewMode::FrequencyAnalyzer);
    QVERIFY(view != nullptr);
    QVERIFY(SamePixels(Pixels(*view), on));

    item = BandItem(host);
    QVERIFY(item != nullptr);
    QVERIFY(item->isChecked());
    item->trigger();
    QVERIFY(!program.App().ShowsChanceBands());
    QVERIFY(SamePixels(Pixels(*host.Shown()), off));
    QCOMPARE(settings.value(kr::qt::HostedProgram::ChanceBandSettingKey()).toBool(), false);
}

void ChanceBandTest::theChoiceIsKeptForTheNextProgram() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kestrana.conf"));
    {
        QSettings settings(path, QSettings::IniFormat);
        kr::qt::HostedProgram program(kr::DrawData(), 1);
        program.OfferChanceBand(&settings);
        QVERIFY(!program.App().ShowsChanceBands()); // never chosen: off
        QVERIFY(program.Host().PressButton(kr::idFrequencyAnalyses));
        QAction* item = BandItem(program.Host());
        QVERIFY(item != nullptr);
        item->trigger();
    }
    QSettings settings(path, QSettings::IniFormat);
    kr::qt::HostedProgram program(kr::DrawData(), 1);
    program.OfferChanceBand(&settings);
    QVERIFY(program.App().ShowsChanceBands());
    QVERIFY(program.Host().PressButton(kr::idFrequencyAnalyses));
    QAction* item = BandItem(program.Host());
    QVERIFY(item != nullptr);
    QVERIFY(item->isChecked());
    // Without settings (the screenshot runs) it starts off whatever was kept.
    kr::qt::HostedProgram unkept(kr::DrawData(), 1);
    unkept.OfferChanceBand(nullptr);
    QVERIFY(!unkept.App().ShowsChanceBands());
}

QTEST_MAIN(ChanceBandTest)
#include "tst_chance_band.moc"
