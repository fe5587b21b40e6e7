// The surface widget: exact pixels at whole-number zooms, presses mapped back to surface
// coordinates, repaints limited to the damaged part.
#include "hosts/qt/surface_view.h"
#include "pattern_surface.h"

#include <QPaintEvent>
#include <QTest>
#include <vector>

using kr::gfx::Color;
using kr::gfx::Point;
using kr::gfx::Surface;
using kr::qt::SurfaceView;
using kr::qt::test::Pattern;

namespace {

// Records the regions of the paint events a widget receives.
class PaintSpy : public QObject {
public:
    // Only watches the widget and does not own it. Qt removes the filter when the spy is
    // destroyed.
    explicit PaintSpy(QWidget* w) { w->installEventFilter(this); }
    std::vector<QRegion> regions;

protected:
    // Sees each event before the widget does. Returning false passes it on, so the widget still
    // paints and the spy changes nothing about what is shown.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            regions.push_back(static_cast<QPaintEvent*>(event)->region());
        }
        return false;
    }
};

} // namespace

// The view is given the address of a surface and reads its pixels later, when it paints. Each test
// therefore declares the surface before the view, so that the view is destroyed first.
class SurfaceViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showsEveryPixelExactly_data();
    void showsEveryPixelExactly();
    void zoomIsClampedAndDefaultsToOne();
    void leftPressArrivesInSurfaceCoordinates_data();
    void leftPressArrivesInSurfaceCoordinates();
    void otherButtonsAreNotDelivered();
    void repaintsOnlyTheDamagedRectangle();
    void noSurfaceShowsTheClassBrush();
};

void SurfaceViewTest::showsEveryPixelExactly_data() {
    QTest::addColumn<int>("zoom");
    QTest::newRow("1x") << 1;
    QTest::newRow("2x") << 2;
    QTest::newRow("3x") << 3;
}

void SurfaceViewTest::showsEveryPixelExactly() {
    QFETCH(int, zoom);
    const Surface surface = Pattern(6, 5);
    SurfaceView view;
    view.SetSurface(&surface);
    view.SetZoom(zoom);
    // The widget takes its size from the surface and the zoom: 6 x 5 at 3x gives 18 x 15.
    QCOMPARE(view.size(), QSize(6 * zoom, 5 * zoom));
    const QImage shown = view.grab().toImage();
    QCOMPARE(shown.size(), QSize(6 * zoom, 5 * zoom));
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            // Whole-number division maps a widget pixel back to its surface pixel: at 3x the
            // columns 3, 4 and 5 all read column 1. A smoothed or shifted picture would differ
            // somewhere in this loop.
            const Color c = surface.Pixel(x / zoom, y / zoom);
            QCOMPARE(QColor(shown.pixel(x, y)), QColor(c.r, c.g, c.b));
        }
    }
}

void SurfaceViewTest::zoomIsClampedAndDefaultsToOne() {
    // The zoom is held within 1..8. The setter applies the same limits, so 12 becomes 8 below and
    // is not refused.
    QCOMPARE(kr::qt::ChooseZoom(0), 1);
    QCOMPARE(kr::qt::ChooseZoom(2), 2);
    QCOMPARE(kr::qt::ChooseZoom(50), 8);
    SurfaceView view;
    QCOMPARE(view.Zoom(), 1);
    view.SetZoom(0);
    QCOMPARE(view.Zoom(), 1);
    view.SetZoom(12);
    QCOMPARE(view.Zoom(), 8);
}

void SurfaceViewTest::leftPressArrivesInSurfaceCoordinates_data() {
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QPoint>("pressed"); // widget pixel
    QTest::addColumn<QPoint>("client");  // what the handler must get
    // (QTest takes a null point for the widget centre, so the origin itself is not pressed.)
    QTest::newRow("1x left column") << 1 << QPoint(0, 1) << QPoint(0, 1);
    QTest::newRow("1x inside") << 1 << QPoint(17, 9) << QPoint(17, 9);
    // Division rounds down: at 2x widget pixel 1 still belongs to surface pixel 0, and pixel 2 is
    // the first of surface pixel 1.
    QTest::newRow("2x first pixel's far corner") << 2 << QPoint(1, 1) << QPoint(0, 0);
    QTest::newRow("2x second pixel") << 2 << QPoint(2, 3) << QPoint(1, 1);
    QTest::newRow("2x odd") << 2 << QPoint(39, 18) << QPoint(19, 9);
    // The last pixel of the 60 x 30 widget must give the last of the 20 x 10 surface, 19 and 9,
    // and not one past it.
    QTest::newRow("3x") << 3 << QPoint(59, 29) << QPoint(19, 9);
}

void SurfaceViewTest::leftPressArrivesInSurfaceCoordinates() {
    QFETCH(int, zoom);
    QFETCH(QPoint, pressed);
    QFETCH(QPoint, client);
    const Surface surface(20, 10);
    SurfaceView view;
    view.SetSurface(&surface);
    view.SetZoom(zoom);
    std::vector<Point> got;
    view.SetPressHandler([&got](Point p) { got.push_back(p); });
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTest::mouseClick(&view, Qt::LeftButton, {}, pressed);
    // A click is a press and a release, and the handler must hear of it once.
    QCOMPARE(got.size(), std::size_t{1});
    QCOMPARE(QPoint(got[0].x, got[0].y), client);
    QCOMPARE(view.SurfacePoint(QPointF(pressed)), (Point{client.x(), client.y()}));
}

void SurfaceViewTest::otherButtonsAreNotDelivered() {
    const Surface surface(20, 10);
    SurfaceView view;
    view.SetSurface(&surface);
    int presses = 0;
    view.SetPressHandler([&presses](Point) { ++presses; });
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTest::mouseClick(&view, Qt::RightButton, {}, QPoint(3, 3));
    QTest::mouseClick(&view, Qt::MiddleButton, {}, QPoint(3, 3));
    QCOMPARE(presses, 0);
    // The left click shows that the handler was connected all along, so the zero before it is not
    // the result of a view that delivers nothing.
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(presses, 1);
}

void SurfaceViewTest::repaintsOnlyTheDamagedRectangle() {
    Surface surface = Pattern(40, 30);
    SurfaceView view;
    view.SetSurface(&surface);
    view.SetZoom(2);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Lets the paints caused by showing the window finish before the spy is installed; one of them
    // arriving later would be counted as a repaint.
    QCoreApplication::processEvents();
    PaintSpy spy(&view);
    // The rectangle gives left, top, right and bottom, the last two exclusive: 4 x 2 surface
    // pixels. At 2x that is the widget rectangle at 10, 12 with a size of 8 x 4, as expected
    // below.
    surface.Fill({5, 6, 9, 8}, Color{255, 0, 0});
    view.InvalidateSurfaceRect({5, 6, 9, 8});
    view.InvalidateSurfaceRect({}); // nothing changed: no repaint asked for
    QTRY_VERIFY(!spy.regions.empty());
    // The wait ends at the first paint. Handling the remaining events gives a second one the
    // chance to arrive, so that the count of one proves something.
    QCoreApplication::processEvents();
    QCOMPARE(spy.regions.size(), std::size_t{1});
    QCOMPARE(spy.regions[0], QRegion(10, 12, 8, 4));
    QCOMPARE(view.WidgetRect({5, 6, 9, 8}), QRect(10, 12, 8, 4));
    // And the new pixels are what is shown.
    const QImage shown = view.grab().toImage();
    // The first and last pixels of the damaged rectangle. Surface pixel 9, 8 is the nearest one
    // diagonally outside it and must keep its pattern colour.
    QCOMPARE(QColor(shown.pixel(10, 12)), QColor(255, 0, 0));
    QCOMPARE(QColor(shown.pixel(17, 15)), QColor(255, 0, 0));
    const Color outside = surface.Pixel(9, 8);
    QCOMPARE(QColor(shown.pixel(18, 16)), QColor(outside.r, outside.g, outside.b));
}

void SurfaceViewTest::noSurfaceShowsTheClassBrush() {
    SurfaceView view;
    // With no surface to take a size from, the test sets one by hand.
    view.resize(8, 8);
    const QImage shown = view.grab().toImage();
    QCOMPARE(QColor(shown.pixel(4, 4)), QColor(192, 192, 192));
}

// Widgets need a QApplication, which this macro creates before the tests run.
QTEST_MAIN(SurfaceViewTest)
#include "tst_surface_view.moc"
