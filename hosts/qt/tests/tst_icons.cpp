// The icons the install gives the desktop (kr_export_icon): every hicolor size as a PNG with a
// transparent background, the pixels of the icon resource enlarged by whole pixels, and the
// scalable SVG covering exactly the icon's opaque pixels.
#include "hosts/qt/dialog_builder.h"
#include "resources/artwork.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

// Checks the icon from two sides: as files written by a separately run export program, and as the
// image the host builds in memory. Both tests take the icon resource as the reference, so the
// expected pixels are read from it and not listed here. The export test runs the program into a
// temporary directory first, then reads back the PNGs and the SVG, which exist only until that
// directory object is destroyed.
class IconsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void exportWritesEveryThemeSize();
    void windowIconHasTransparentCorners();
};

namespace {

QString Exported(const QTemporaryDir& dir, const QString& relative) {
    return dir.filePath("hicolor/" + relative);
}

} // namespace

void IconsTest::exportWritesEveryThemeSize() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QProcess run;
    run.start(KR_EXPORT_ICON_EXE, {dir.path()});
    // False on a timeout after 30 seconds and also when the program could not be started, so the
    // exit code is read only after a finished run.
    QVERIFY(run.waitForFinished(30000));
    QCOMPARE(run.exitCode(), 0);

    for (const int size : kr::res::kThemeIconSizes) {
        const QString name = QString("%1x%1/apps/kestrana.png").arg(size);
        QImage png(Exported(dir, name));
        QVERIFY2(!png.isNull(), qPrintable(name));
        QCOMPARE(png.size(), QSize(size, size));
        QVERIFY(png.hasAlphaChannel());
        const QImage expected =
            kr::qt::IconImage(kr::res::LoadIconPicture("KR", size)).convertToFormat(QImage::Format_ARGB32);
        // QImage equality also depends on the pixel format, and a PNG loads in whatever format its
        // file suggests, so both sides are brought to ARGB32.
        QCOMPARE(png.convertToFormat(QImage::Format_ARGB32), expected);
        QCOMPARE(qAlpha(png.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(png.pixel(size / 2, size / 2)), 255);
    }

    // The SVG: well-formed, 32 units square, its rectangles covering each opaque pixel of the
    // icon once and no other.
    QFile svg(Exported(dir, "scalable/apps/kestrana.svg"));
    QVERIFY(svg.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&svg);
    const kr::res::IconPicture icon = kr::res::LoadIconPicture("KR", kr::res::kIconSize);
    // One counter per icon pixel, row by row. A gap leaves 0 and an overlap gives 2, so the final
    // comparison catches both.
    std::vector<int> cover(icon.opaque.size(), 0);
    bool sawRoot = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (xml.name() == QLatin1String("svg")) {
            sawRoot = true;
            QCOMPARE(xml.attributes().value("viewBox").toString(), QString("0 0 32 32"));
        } else if (xml.name() == QLatin1String("rect")) {
            const auto a = xml.attributes();
            const int x = a.value("x").toInt();
            const int y = a.value("y").toInt();
            const int w = a.value("width").toInt();
            QCOMPARE(a.value("height").toInt(), 1);
            const kr::gfx::Color c = icon.pixels.Pixel(x, y);
            QCOMPARE(a.value("fill").toString(),
                     QColor(c.r, c.g, c.b).name(QColor::HexRgb));
            for (int i = x; i < x + w; ++i) {
                // A rectangle at x 4, y 2 with width 3 counts indices 68, 69 and 70.
                ++cover[static_cast<std::size_t>(y * 32 + i)];
                QCOMPARE(icon.pixels.Pixel(i, y), c);
            }
        }
    }
    // Malformed XML also ends the loop, since atEnd() turns true on an error; only this check
    // tells the two apart.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QVERIFY(sawRoot);
    for (std::size_t i = 0; i < cover.size(); ++i) {
        QCOMPARE(cover[i], icon.opaque[i] ? 1 : 0);
    }
}

void IconsTest::windowIconHasTransparentCorners() {
    const QImage icon = kr::qt::ResourceIcon("KR");
    QCOMPARE(icon.size(), QSize(32, 32));
    const kr::gfx::Bitmap original = kr::res::LoadIcon("KR");
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const kr::gfx::Color c = original.pixels.Pixel(x, y);
            const QRgb p = icon.pixel(x, y);
            if (qAlpha(p) == 255) {
                QCOMPARE(QColor(p), QColor(c.r, c.g, c.b));
            } else {
                QCOMPARE(qAlpha(p), 0);
                // This holds one way only: an opaque pixel may have the background gray too.
                QCOMPARE(QColor(c.r, c.g, c.b), QColor(192, 192, 192)); // the background
            }
        }
    }
    QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
    QVERIFY(kr::qt::ResourceIcon("nothing").isNull());
}

QTEST_MAIN(IconsTest)
#include "tst_icons.moc"
