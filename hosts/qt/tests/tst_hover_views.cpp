// The words under the mouse in the window for the views beyond the count charts: the text the
// layer below gives, broken into tooltip lines at its spaces, shown when the mouse rests on an
// 'OVERDUE' bar, a Patterns cell, a skip cell and a trend point.
#include "app/hover_text.h"
#include "core/commands.h"
#include "hosts/qt/surface_view.h"
#include "hosts/qt/tests/hosted_fixture.h"
#include "shell/chart_parts.h"

#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QPushButton>
#include <QToolTip>

using kr::qt::testing::HostedFixture;

class HoverViewsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyViewsWordsShowAsTheTooltipInLines();
};

namespace {

// The words the layer below gives at (x, y) of the view shown, as the window shows them.
QString Expected(HostedFixture& p, int x, int y) {
    const std::optional<std::string> text =
        kr::HoverTextOf(p.app.State(), p.app.Store().History(), x, y);
    return text ? QString::fromStdString(kr::WrapHoverText(*text, kr::kHoverTipWidth)) : QString();
}

void ExpectTooltip(HostedFixture& p, int x, int y) {
    const QString want = Expected(p, x, y);
    QVERIFY(!want.isEmpty());
    QCOMPARE(p.host.HoverText(x, y), want);
    for (const QString& line : want.split(QLatin1Char('\n'))) {
        QVERIFY2(line.size() <= static_cast<int>(kr::kHoverTipWidth), qPrintable(line));
    }
    QWidget* view = p.host.ClientView();
    QHelpEvent rest(QEvent::ToolTip, QPoint(x, y), view->mapToGlobal(QPoint(x, y)));
    QApplication::sendEvent(view, &rest);
    QTRY_COMPARE(QToolTip::text(), want);
}

} // namespace

void HoverViewsTest::everyViewsWordsShowAsTheTooltipInLines() {
    HostedFixture p;
    QTest::mouseClick(p.host.Button(kr::idOverdueChart), Qt::LeftButton);
    ExpectTooltip(p, kr::BarX(15), 200);
    QVERIFY(p.host.HoverText(kr::BarX(15), 200).contains(QLatin1Char('\n'))); // a long text
    QVERIFY(p.host.HoverText(kr::BarX(15), 200).startsWith(QStringLiteral("15: rated 1.5 ")));
    QTest::mouseClick(p.host.Button(kr::idExitView), Qt::LeftButton);

    QTest::mouseClick(p.host.Button(kr::idPatterns), Qt::LeftButton);
    ExpectTooltip(p, 617, 80);
    QVERIFY(p.host.HoverText(617, 80).startsWith(QStringLiteral("Wednesday February 26, 1997")));
    QTest::mouseClick(p.host.Button(kr::idExitView), Qt::LeftButton);

    QTest::mouseClick(p.host.Button(kr::idSkippingHabit), Qt::LeftButton);
    ExpectTooltip(p, 350, 70);
    QCOMPARE(p.host.HoverText(120, 200), QString()); // the row headings say nothing
    QTest::mouseClick(p.host.Button(kr::idExitView), Qt::LeftButton);

    QTest::mouseClick(p.host.Button(kr::idArchives), Qt::LeftButton);
    QTest::mouseClick(p.host.Button(kr::idOpenSecondLevel), Qt::LeftButton);
    ExpectTooltip(p, 381, 200);
}

QTEST_MAIN(HoverViewsTest)
#include "tst_hover_views.moc"
