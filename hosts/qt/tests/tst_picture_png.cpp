// Pictures of windows written through the program's own PNG encoder: the real window's
// picture (the screenshot run's WriteWindowPng) decodes, with Qt's reader and with libpng's,
// to exactly the pixels of the window and of what Qt's own writer gives, as a palette image
// when it has at most 256 colors; a picture with transparency keeps an alpha channel; an
// empty picture or a path that cannot be written is a failure that names the reason.
#include "app/view_catalog.h"
#include "core/commands.h"
#include "hosts/qt/host_window.h"
#include "hosts/qt/picture_png.h"
#include "hosts/qt/screenshot.h"
#include "shell/application.h"
#include "same_pixels.h"
#include "tests/support/png_read.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::vector<std::uint8_t> Bytes(const QByteArray& bytes) {
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

// The color type in the header chunk (IHDR) of a PNG file: 2 RGB, 3 palette, 6 RGBA.
int ColorType(const std::vector<std::uint8_t>& png) {
    return png.size() > 25 ? png[25] : -1;
}

using kr::qt::test::SamePixels;

bool SameRgb(const kr::gfx::Surface& s, const QImage& image) {
    return SamePixels(QImage(s.Data(), s.Width(), s.Height(), static_cast<qsizetype>(s.Width()) * 3,
                          QImage::Format_RGB888),
                   image);
}

int Colors(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QSet<QRgb> seen;
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            seen.insert(rgb.pixel(x, y));
        }
    }
    return static_cast<int>(seen.size());
}

QByteArray QtPng(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

class PicturePngTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aWindowsPictureHasItsExactPixels_data();
    void aWindowsPictureHasItsExactPixels();
    void anOpaquePictureOfManyColorsIsRgb();
    void transparencyKeepsAnAlphaChannel();
    void failuresNameTheReason();
};

void PicturePngTest::aWindowsPictureHasItsExactPixels_data() {
    QTest::addColumn<int>("button");
    QTest::newRow("the main window") << 0;
    QTest::newRow("the Frequency Analyzer") << static_cast<int>(kr::idFrequencyAnalyses);
    QTest::newRow("the Skipping Habit Table") << static_cast<int>(kr::idSkippingHabit);
}

void PicturePngTest::aWindowsPictureHasItsExactPixels() {
    QFETCH(int, button);
    kr::AnalyzerApplication app(kr::DefaultViewCatalog());
    kr::qt::HostWindow host(app.Desktop(), 1, kr::qt::ResourceIcon);
    host.SetDialogMode(kr::qt::HostWindow::DialogMode::Dismiss);
    app.InitMainWindow();
    host.Sync();
    host.show();
    if (button != 0) {
        QVERIFY(host.PressButton(button));
        host.Sync();
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("window.png");
    const kr::Status written = kr::qt::WriteWindowPng(host, path.toStdString());
    QVERIFY2(written.Ok(), written.Message().c_str());

    const QImage shown = host.grab().toImage();
    const std::vector<std::uint8_t> ours = Bytes(ReadAll(path));
    const QByteArray theirs = QtPng(shown);
    // Qt's reader and libpng's agree with the window and with what Qt's writer gives.
    const QImage readByQt = QImage::fromData(ReadAll(path), "PNG");
    QVERIFY(!readByQt.isNull());
    QVERIFY(SamePixels(readByQt, shown));
    QVERIFY(SamePixels(readByQt, QImage::fromData(theirs, "PNG")));
    const std::optional<kr::gfx::Surface> readByLibpng = kr::testing::DecodePng(ours);
    QVERIFY(readByLibpng.has_value());
    QVERIFY(SameRgb(*readByLibpng, shown));
    // A palette when the picture allows one.
    QCOMPARE(ColorType(ours), Colors(shown) <= 256 ? 3 : 2);
    qInfo("%d colours: %zu bytes through the program's encoder, %lld through Qt's writer",
          Colors(shown), ours.size(), static_cast<long long>(theirs.size()));
}

void PicturePngTest::anOpaquePictureOfManyColorsIsRgb() {
    // 300 colors, and an alpha channel that is opaque everywhere.
    QImage image(30, 10, QImage::Format_ARGB32);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 30; ++x) {
            image.setPixel(x, y, qRgba(x * 8, y * 25, (x + y) % 7 * 30, 255));
        }
    }
    QVERIFY(kr::qt::IsOpaque(image));
    const kr::Result<std::vector<std::uint8_t>> png = kr::qt::EncodePicturePng(image);
    QVERIFY(png.Ok());
    QCOMPARE(ColorType(png.Value()), Colors(image) <= 256 ? 3 : 2);
    const std::optional<kr::gfx::Surface> decoded = kr::testing::DecodePng(png.Value());
    QVERIFY(decoded.has_value());
    QVERIFY(SameRgb(*decoded, image));
}

void PicturePngTest::transparencyKeepsAnAlphaChannel() {
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(qRgba(10, 20, 30, 255));
    image.setPixel(2, 1, qRgba(0, 0, 0, 0));
    image.setPixel(3, 2, qRgba(200, 100, 50, 128));
    QVERIFY(!kr::qt::IsOpaque(image));
    const kr::Result<std::vector<std::uint8_t>> png = kr::qt::EncodePicturePng(image);
    QVERIFY(png.Ok());
    const QImage decoded = QImage::fromData(png.Value().data(), static_cast<int>(png.Value().size()),
                                            "PNG")
                               .convertToFormat(QImage::Format_ARGB32);
    QVERIFY(decoded.hasAlphaChannel());
    QCOMPARE(decoded, image);
}

void PicturePngTest::failuresNameTheReason() {
    const kr::Result<std::vector<std::uint8_t>> empty = kr::qt::EncodePicturePng(QImage());
    QVERIFY(!empty.Ok());
    QCOMPARE(QString::fromStdString(empty.Message()), QString("the picture is empty"));

    QTemporaryDir dir;
    const std::string path = dir.filePath("kept.png").toStdString();
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(qRgb(1, 2, 3));
    QVERIFY(kr::qt::WritePicturePng(image, path).Ok());
    const QByteArray before = ReadAll(QString::fromStdString(path));
    const kr::Status failed = kr::qt::WritePicturePng(QImage(), path);
    QVERIFY(!failed.Ok());
    QVERIFY2(failed.Message().find("cannot write") == 0, failed.Message().c_str());
    QCOMPARE(ReadAll(QString::fromStdString(path)), before); // what was there stays
    const kr::Status nowhere =
        kr::qt::WritePicturePng(image, dir.filePath("no/such/folder/x.png").toStdString());
    QVERIFY(!nowhere.Ok());
}

QTEST_MAIN(PicturePngTest)
#include "tst_picture_png.moc"
