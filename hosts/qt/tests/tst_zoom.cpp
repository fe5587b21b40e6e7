// The window's zoom at the screen's device pixel ratio: the whole number chosen from the
// ratio, every surface pixel shown as an equal block of device pixels (also at a fractional
// ratio, where Qt would scale by the fraction), and Qt's own texts (the menu bar, its menus,
// the buttons) scaled with the zoom. CTest runs this program at the ratios 1, 1.5 and 2
// (QT_SCALE_FACTOR); the pure arithmetic is checked at any ratio.
#include "hosted_fixture.h"
#include "hosts/qt/change_log_dialog.h"
#include "hosts/qt/hosted_program.h"
#include "hosts/qt/notice.h"
#include "hosts/qt/surface_view.h"
#include "pattern_surface.h"
#include "hosts/qt/zoom.h"
#include "hosts/qt/zoomed_font.h"
#include "resources/dialogs.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <cmath>
#include <limits>
#include <vector>

using kr::gfx::Surface;
using kr::qt::SurfaceView;
using kr::qt::test::Pattern;
using kr::qt::testing::HostedFixture;

namespace {

// The ratio Qt gives this process: QT_SCALE_FACTOR as CTest set it, 1 without.
double ProcessRatio() {
    return qApp->devicePixelRatio();
}

// Checks that `shown` (device pixels) holds each pixel (x, y) of `reference` (our pixels) as
// the zoom x zoom block at origin + (x, y) * zoom, for every pixel whose block lies outside
// `covered` (device pixels of other widgets). Returns the first pixel that does not, or an
// empty text.
QString FirstUnevenBlock(const QImage& shown, const QImage& reference, QPoint origin, int zoom,
                         const QRegion& covered = {}) {
    const QImage image = shown.convertToFormat(QImage::Format_RGB32);
    const QImage want = reference.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < want.height(); ++y) {
        for (int x = 0; x < want.width(); ++x) {
            const QRect block(origin.x() + x * zoom, origin.y() + y * zoom, zoom, zoom);
            if (covered.intersects(block.adjusted(-1, -1, 1, 1))) {
                continue;
            }
            if (!image.rect().contains(block)) {
                return QStringLiteral("pixel %1,%2: its block is outside the picture").arg(x).arg(y);
            }
            const QRgb colour = want.pixel(x, y) & 0xffffffu;
            for (int by = block.top(); by <= block.bottom(); ++by) {
                const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(by));
                for (int bx = block.left(); bx <= block.right(); ++bx) {
                    if ((row[bx] & 0xffffffu) != colour) {
                        return QStringLiteral("pixel %1,%2: device pixel %3,%4 is %5, not %6")
                            .arg(x).arg(y).arg(bx).arg(by)
                            .arg(row[bx] & 0xffffffu, 6, 16, QLatin1Char('0'))
                            .arg(colour, 6, 16, QLatin1Char('0'));
                    }
                }
            }
        }
    }
    return {};
}

QString FirstUnevenBlock(const QImage& shown, const Surface& surface, QPoint origin, int zoom,
                         const QRegion& covered = {}) {
    return FirstUnevenBlock(shown, kr::qt::ToImage(surface), origin, zoom, covered);
}

// picture (with transparent pixels) as it shows over a ground of one colour.
QImage OverGround(const QImage& picture, const QColor& ground) {
    QImage composed(picture.size(), QImage::Format_RGB32);
    composed.fill(ground);
    QPainter painter(&composed);
    painter.drawImage(0, 0, picture);
    return composed;
}

// The device pixels of widget inside `within`, widened to whole ones.
QRect DeviceArea(const QWidget& widget, const QWidget& within, double ratio) {
    const QPointF at = QPointF(widget.mapTo(&within, QPoint(0, 0))) * ratio;
    return QRectF(at, QSizeF(widget.size()) * ratio).toAlignedRect();
}

// The device pixel where a widget's surface starts inside `within`: the first whole device
// pixel at or after the widget's origin there.
QPoint DeviceOrigin(const QWidget& widget, const QWidget& within, double ratio) {
    const QPointF at = QPointF(widget.mapTo(&within, QPoint(0, 0))) * ratio;
    return {static_cast<int>(std::ceil(at.x() - 1e-6)), static_cast<int>(std::ceil(at.y() - 1e-6))};
}

// The device pixels of the host's push buttons inside the host's picture, widened to whole
// pixels.
QRegion ButtonArea(const kr::qt::HostWindow& host, double ratio) {
    QRegion area;
    for (const QPushButton* button : host.findChildren<QPushButton*>()) {
        area += DeviceArea(*button, host, ratio);
    }
    return area;
}

} // namespace

class ZoomTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Nothing here may write the user's settings.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void screenZoomIsTheWholePartOfTheRatio_data();
    void screenZoomIsTheWholePartOfTheRatio();
    void logicalExtentHoldsTheDevicePixels_data();
    void logicalExtentHoldsTheDevicePixels();
    void theHostChoosesTheZoomFromTheScreen_data();
    void theHostChoosesTheZoomFromTheScreen();
    void everySurfacePixelIsAnEqualBlock_data();
    void everySurfacePixelIsAnEqualBlock();
    void theHostShowsItsSurfaceInEqualBlocks_data();
    void theHostShowsItsSurfaceInEqualBlocks();
    void pressesLandOnThePixelShown_data();
    void pressesLandOnThePixelShown();
    void theMenuBarAndButtonsReadAtTheZoom();
    void aDialogIsShownAtTheZoom_data();
    void aDialogIsShownAtTheZoom();
    void theChangeLogReadsAtTheZoom();
    void theNoticeReadsAtTheZoom_data();
    void theNoticeReadsAtTheZoom();
};

void ZoomTest::screenZoomIsTheWholePartOfTheRatio_data() {
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("requested"); // --zoom, 0 when not given
    QTest::addColumn<int>("screen");    // ScreenZoom(ratio)
    QTest::addColumn<int>("device");    // DeviceZoom(requested, ratio)
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("1") << 1.0 << 0 << 1 << 1;
    QTest::newRow("1.25") << 1.25 << 0 << 1 << 1;
    QTest::newRow("1.5 gives 1") << 1.5 << 0 << 1 << 1;
    QTest::newRow("1.999") << 1.999 << 0 << 1 << 1;
    QTest::newRow("2") << 2.0 << 0 << 2 << 2;
    QTest::newRow("2.5 gives 2") << 2.5 << 0 << 2 << 2;
    QTest::newRow("3") << 3.0 << 0 << 3 << 3;
    QTest::newRow("below 1 gives 1") << 0.75 << 0 << 1 << 1;
    QTest::newRow("0") << 0.0 << 0 << 1 << 1;
    QTest::newRow("negative") << -2.0 << 0 << 1 << 1;
    QTest::newRow("NaN") << nan << 0 << 1 << 1;
    QTest::newRow("infinite") << inf << 0 << 8 << 8;
    QTest::newRow("huge") << 1e300 << 0 << 8 << 8;
    QTest::newRow("--zoom 2 at 1") << 1.0 << 2 << 1 << 2;
    QTest::newRow("--zoom 2 at 1.5") << 1.5 << 2 << 1 << 2;
    QTest::newRow("--zoom 2 at 2") << 2.0 << 2 << 2 << 4;
    QTest::newRow("--zoom 3 at 2.5") << 2.5 << 3 << 2 << 6;
    QTest::newRow("--zoom 50 is 8") << 1.0 << 50 << 1 << 8;
}

void ZoomTest::screenZoomIsTheWholePartOfTheRatio() {
    QFETCH(double, ratio);
    QFETCH(int, requested);
    QFETCH(int, screen);
    QFETCH(int, device);
    QCOMPARE(kr::qt::ScreenZoom(ratio), screen);
    QCOMPARE(kr::qt::DeviceZoom(requested, ratio), device);
}

void ZoomTest::logicalExtentHoldsTheDevicePixels_data() {
    QTest::addColumn<int>("devicePixels");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("logical");
    QTest::newRow("ratio 1") << 640 << 1.0 << 640;
    QTest::newRow("ratio 2, even") << 1280 << 2.0 << 640;
    QTest::newRow("ratio 2, odd") << 641 << 2.0 << 321;
    QTest::newRow("ratio 1.5 keeps a device pixel spare") << 640 << 1.5 << 428; // 641 / 1.5
    QTest::newRow("ratio 1.5, 2 pixels") << 2 << 1.5 << 2;                      // 3 / 1.5
    QTest::newRow("ratio 2.5") << 1280 << 2.5 << 513;                           // 1281 / 2.5
}

void ZoomTest::logicalExtentHoldsTheDevicePixels() {
    QFETCH(int, devicePixels);
    QFETCH(double, ratio);
    QFETCH(int, logical);
    QCOMPARE(kr::qt::LogicalExtent(devicePixels, ratio), logical);
    QCOMPARE(kr::qt::WholeRatio(ratio), ratio == std::floor(ratio));
}

void ZoomTest::theHostChoosesTheZoomFromTheScreen_data() {
    QTest::addColumn<int>("requested");
    QTest::newRow("from the screen") << 0;
    QTest::newRow("--zoom 2") << 2;
}

void ZoomTest::theHostChoosesTheZoomFromTheScreen() {
    QFETCH(int, requested);
    const double ratio = ProcessRatio();
    const int screen = static_cast<int>(std::floor(ratio));
    HostedFixture program({}, requested);
    QVERIFY(QTest::qWaitForWindowExposed(&program.host));
    QCOMPARE(program.host.devicePixelRatioF(), ratio);
    QCOMPARE(program.host.Zoom(), std::max(requested, 1) * screen);
    QCOMPARE(program.host.ClientView()->Zoom(), program.host.Zoom());
}

void ZoomTest::everySurfacePixelIsAnEqualBlock_data() {
    // Where the view sits in its window, in logical pixels: at ratio 1.5 an odd offset puts
    // its origin on half a device pixel.
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<int>("zoom"); // device pixels per surface pixel
    QTest::newRow("at the corner") << QPoint(0, 0) << 1;
    QTest::newRow("one pixel down") << QPoint(0, 1) << 1;
    QTest::newRow("one across and down") << QPoint(1, 1) << 1;
    QTest::newRow("odd offsets") << QPoint(3, 19) << 1;
    QTest::newRow("zoom 2, odd offsets") << QPoint(3, 19) << 2;
    QTest::newRow("zoom 3, one down") << QPoint(0, 1) << 3;
}

void ZoomTest::everySurfacePixelIsAnEqualBlock() {
    QFETCH(QPoint, offset);
    QFETCH(int, zoom);
    const double ratio = ProcessRatio();
    const Surface surface = Pattern(23, 17);
    QWidget window;
    window.resize(80, 80);
    auto* view = new SurfaceView(&window);
    view->SetSurface(&surface);
    view->SetZoom(zoom);
    view->move(offset);
    QCOMPARE(view->Zoom(), zoom);
    const QImage shown = window.grab().toImage();
    QCOMPARE(shown.devicePixelRatio(), ratio);
    const QPoint origin = DeviceOrigin(*view, window, ratio);
    const QString uneven = FirstUnevenBlock(shown, surface, origin, zoom);
    QVERIFY2(uneven.isEmpty(), qPrintable(uneven));
    // The widget holds the whole surface: nothing of it is cut off at the right or bottom.
    const QRectF device(QPointF(origin), QSizeF(surface.Width() * zoom, surface.Height() * zoom));
    QVERIFY(QRectF(QPointF(view->pos()) * ratio, QSizeF(view->size()) * ratio).contains(device));
}

void ZoomTest::theHostShowsItsSurfaceInEqualBlocks_data() {
    QTest::addColumn<int>("requested");
    QTest::newRow("zoom from the screen") << 0;
    QTest::newRow("--zoom 2") << 2;
}

void ZoomTest::theHostShowsItsSurfaceInEqualBlocks() {
    // The program's main window with its menu bar above the surface: at ratio 1.5 the bar's
    // height puts the surface's origin inside a device pixel. The surface's own pixels (the
    // bitmap font's glyphs among them) must come out as equal blocks all the same.
    QFETCH(int, requested);
    const double ratio = ProcessRatio();
    HostedFixture program({}, requested);
    QVERIFY(QTest::qWaitForWindowExposed(&program.host));
    QCoreApplication::processEvents();
    const SurfaceView& view = *program.host.ClientView();
    const Surface& surface = program.host.Shown()->Surface();
    const QImage shown = program.host.grab().toImage();
    const QString uneven =
        FirstUnevenBlock(shown, surface, DeviceOrigin(view, program.host, ratio),
                         program.host.Zoom(), ButtonArea(program.host, ratio));
    QVERIFY2(uneven.isEmpty(), qPrintable(uneven));
}

void ZoomTest::pressesLandOnThePixelShown_data() {
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<int>("zoom");
    QTest::newRow("at the corner") << QPoint(0, 0) << 1;
    QTest::newRow("odd offsets") << QPoint(3, 19) << 1;
    QTest::newRow("zoom 3, odd offsets") << QPoint(3, 19) << 3;
}

void ZoomTest::pressesLandOnThePixelShown() {
    // A logical point inside the block of surface pixel (x, y) maps back to (x, y).
    QFETCH(QPoint, offset);
    QFETCH(int, zoom);
    const double ratio = ProcessRatio();
    const Surface surface = Pattern(23, 17);
    QWidget window;
    window.resize(80, 80);
    auto* view = new SurfaceView(&window);
    view->SetSurface(&surface);
    view->SetZoom(zoom);
    view->move(offset);
    const QPointF shift = QPointF(DeviceOrigin(*view, window, ratio)) -
                          QPointF(view->mapTo(&window, QPoint(0, 0))) * ratio;
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) {
            // The block's centre, in the view's logical pixels.
            const QPointF centre((shift.x() + (x + 0.5) * zoom) / ratio,
                                 (shift.y() + (y + 0.5) * zoom) / ratio);
            const kr::gfx::Point got = view->SurfacePoint(centre);
            QCOMPARE(QPoint(got.x, got.y), QPoint(x, y));
        }
    }
    // WidgetRect covers the block it names.
    const QRect rect = view->WidgetRect({4, 5, 9, 7});
    const QRectF device(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio);
    QVERIFY(device.contains(QRectF(shift.x() + 4 * zoom, shift.y() + 5 * zoom, 5 * zoom, 2 * zoom)));
}

void ZoomTest::theMenuBarAndButtonsReadAtTheZoom() {
    // The texts Qt draws scale with the zoom: a point size of zoom / ratio times Qt's own,
    // as Qt multiplies it by the ratio again. With --zoom 2 everything is twice as large as
    // without.
    const double ratio = ProcessRatio();
    HostedFixture plain({}, 1);
    HostedFixture twice({}, 2);
    QVERIFY(QTest::qWaitForWindowExposed(&twice.host));
    const QFont natural = QApplication::font(plain.host.menuBar());
    QVERIFY(natural.pointSizeF() > 0);
    const auto pointSize = [](const QWidget& w) { return w.font().pointSizeF(); };
    const double plainScale = plain.host.Zoom() / ratio;
    QCOMPARE(pointSize(*plain.host.menuBar()), natural.pointSizeF() * plainScale);
    QCOMPARE(pointSize(*twice.host.menuBar()), natural.pointSizeF() * 2 * plainScale);
    // The bar is twice as tall (but for rounding) for it, and the texts of every other Qt widget in the window
    // follow: the buttons over the surface and the menus of the bar.
    QVERIFY2(std::abs(twice.host.menuBar()->height() - 2 * plain.host.menuBar()->height()) <= 2,
             qPrintable(QStringLiteral("%1 against %2")
                            .arg(twice.host.menuBar()->height())
                            .arg(plain.host.menuBar()->height())));
    const std::vector<HostedFixture*> programs{&plain, &twice};
    for (const HostedFixture* program : programs) {
        const double want = pointSize(*program->host.menuBar());
        const QList<QPushButton*> buttons = program->host.findChildren<QPushButton*>();
        QVERIFY(!buttons.isEmpty());
        for (const QPushButton* button : buttons) {
            QCOMPARE(pointSize(*button), want);
        }
        const QList<QMenu*> menus = program->host.findChildren<QMenu*>();
        QVERIFY(!menus.isEmpty());
        for (const QMenu* menu : menus) {
            QVERIFY2(pointSize(*menu) == want, qPrintable(menu->title()));
        }
    }
    // A menu's items are twice as tall too: the first popup of the bar in each.
    const auto firstItemHeight = [](const HostedFixture& program) {
        QMenu* menu = program.host.menuBar()->actions().at(0)->menu();
        return menu->actionGeometry(menu->actions().at(0)).height();
    };
    QVERIFY2(std::abs(firstItemHeight(twice) - 2 * firstItemHeight(plain)) <= 2,
             qPrintable(QStringLiteral("%1 against %2")
                            .arg(firstItemHeight(twice))
                            .arg(firstItemHeight(plain))));
}

void ZoomTest::aDialogIsShownAtTheZoom_data() {
    QTest::addColumn<int>("requested");
    QTest::newRow("zoom from the screen") << 0;
    QTest::newRow("--zoom 2") << 2;
}

void ZoomTest::aDialogIsShownAtTheZoom() {
    // The About box: its texts in our font, its black frame and its icon are our pixels,
    // each an equal block of zoom x zoom device pixels; the texts wrap as at zoom 1; the
    // box is its template's size times the zoom; its buttons' font is scaled with it.
    QFETCH(int, requested);
    const double ratio = ProcessRatio();
    const int zoom = kr::qt::DeviceZoom(requested, ratio);
    const kr::ui::DialogTemplate* about = kr::res::FindDialog("ABOUT");
    QVERIFY(about != nullptr);
    const std::unique_ptr<kr::qt::HostDialog> box =
        kr::qt::BuildDialog(*about, nullptr, kr::qt::ResourceIcon, zoom);
    const kr::gfx::Rect frame = kr::ui::DialogRectToPixels(
        about->x, about->y, about->width, about->height,
        kr::ui::DialogBaseUnits(kr::gfx::Font::System()));
    // (At a fractional ratio a device pixel is kept spare, and the logical size rounded up.)
    const QSizeF device = QSizeF(box->size()) * ratio;
    QVERIFY(device.width() >= frame.Width() * zoom &&
            device.width() < frame.Width() * zoom + ratio + 1);
    QVERIFY(device.height() >= frame.Height() * zoom &&
            device.height() < frame.Height() * zoom + ratio + 1);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    const QImage shown = box->grab().toImage();

    // What covers part of a text: the buttons and the icon wholly, the frame on its edges.
    QRegion others;
    for (const QWidget* child : box->findChildren<QWidget*>()) {
        if (qobject_cast<const kr::qt::GlyphText*>(child) != nullptr) {
            continue;
        }
        const QRect area = DeviceArea(*child, *box, ratio);
        if (qobject_cast<const kr::qt::BlackFrame*>(child) != nullptr) {
            const int edge = zoom + 1;
            others += QRegion(area).subtracted(area.adjusted(edge, edge, -edge, -edge));
        } else {
            others += area;
        }
    }
    const QColor ground = box->palette().color(QPalette::Window);
    const QList<kr::qt::GlyphText*> texts = box->findChildren<kr::qt::GlyphText*>();
    QVERIFY(!texts.isEmpty());
    for (const kr::qt::GlyphText* text : texts) {
        const QImage picture = text->Picture();
        const QString uneven = FirstUnevenBlock(shown, OverGround(picture, ground),
                                                DeviceOrigin(*text, *box, ratio), zoom, others);
        QVERIFY2(uneven.isEmpty(), qPrintable(QString::fromStdString(text->Text()) + ": " + uneven));
        kr::qt::GlyphText plain(text->Text(), text->Centered(), nullptr);
        plain.resize(picture.size());
        QCOMPARE(text->Lines(), plain.Lines());
    }

    // The frame: zoom device pixels of black on its left edge, the ground right after.
    const auto* blackFrame = box->findChild<kr::qt::BlackFrame*>();
    QVERIFY(blackFrame != nullptr);
    const QPoint corner = DeviceOrigin(*blackFrame, *box, ratio);
    const int middle = corner.y() + static_cast<int>(blackFrame->height() * ratio / 2);
    for (int x = corner.x(); x < corner.x() + zoom; ++x) {
        QCOMPARE(QColor(shown.pixel(x, middle)), QColor(Qt::black));
    }
    QCOMPARE(QColor(shown.pixel(corner.x() + zoom, middle)), ground);

    // The icon: its picture's pixels as blocks, where it is opaque.
    const QImage icon = kr::qt::ResourceIcon("KR");
    const auto* label = box->findChild<QLabel*>("KR");
    QVERIFY(label != nullptr && !icon.isNull());
    const QString unevenIcon = FirstUnevenBlock(shown, OverGround(icon, ground),
                                                DeviceOrigin(*label, *box, ratio), zoom);
    QVERIFY2(unevenIcon.isEmpty(), qPrintable(unevenIcon));

    for (const QPushButton* button : box->findChildren<QPushButton*>()) {
        QCOMPARE(button->font().pointSizeF(),
                 QApplication::font(button).pointSizeF() * kr::qt::LogicalScale(zoom, ratio));
    }
}

void ZoomTest::theChangeLogReadsAtTheZoom() {
    // A dialog of Qt's own widgets over the window: its font scaled as the menu bar's.
    HostedFixture twice({}, 2);
    kr::qt::ChangeLogDialog log(twice.app, twice.host, &twice.host);
    QCOMPARE(log.font().pointSizeF(), twice.host.menuBar()->font().pointSizeF());
    QCOMPARE(log.font().pointSizeF(), QApplication::font(&log).pointSizeF() *
                                          kr::qt::LogicalScale(twice.host.Zoom(), ProcessRatio()));
}

void ZoomTest::theNoticeReadsAtTheZoom_data() {
    QTest::addColumn<int>("requested");
    QTest::newRow("zoom from the screen") << 0;
    QTest::newRow("--zoom 2") << 2;
}

void ZoomTest::theNoticeReadsAtTheZoom() {
    // A window of its own beside the program's window (a notice after a save): its font is
    // the window's, scaled with the zoom.
    QFETCH(int, requested);
    kr::qt::HostedProgram program(kr::DrawData{}, requested);
    kr::qt::HostWindow& host = program.Host();
    const double scale = kr::qt::LogicalScale(host.Zoom(), ProcessRatio());
    const QLabel* notice = kr::qt::ShowNotice(host, QStringLiteral("Saved."));
    QVERIFY(notice != nullptr);
    QCOMPARE(notice->font().pointSizeF(), QApplication::font(notice).pointSizeF() * scale);
}

QTEST_MAIN(ZoomTest)
#include "tst_zoom.moc"
