// kr_xwd_to_png, the Xvfb smoke script's converter, on small dumps made here: true-color
// pixels in either byte order and 8-bit pixels through the color map become a PNG of the
// program's own encoder with exactly those pixels; a damaged dump is refused with a reason
// and writes nothing.
#include "tests/support/png_read.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <cstdint>
#include <vector>

namespace {

struct Pixel {
    std::uint8_t r, g, b;
};

void Put32(QByteArray& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.append(static_cast<char>((v >> shift) & 0xFF));
    }
}

// A version-7 ZPixmap dump of width x height pixels: 32 bits a pixel (color masks
// 0xFF0000, 0xFF00, 0xFF) in the given byte order (0: least significant byte first), or with
// `colormap` 8 bits a pixel indexing it.
QByteArray Dump(int width, int height, const std::vector<Pixel>& pixels, int byteOrder,
                const std::vector<Pixel>& colormap = {}) {
    const bool indexed = !colormap.empty();
    const std::uint32_t bpp = indexed ? 8 : 32;
    const std::uint32_t bytesPerLine = static_cast<std::uint32_t>(width) * bpp / 8;
    QByteArray out;
    const std::array<std::uint32_t, 25> header = {
        100, 7, 2, indexed ? 8u : 24u, static_cast<std::uint32_t>(width),
        static_cast<std::uint32_t>(height), 0, static_cast<std::uint32_t>(byteOrder), 32, 0, 32,
        bpp, bytesPerLine, indexed ? 3u : 4u, indexed ? 0u : 0xFF0000u, indexed ? 0u : 0xFF00u,
        indexed ? 0u : 0xFFu, 8, static_cast<std::uint32_t>(colormap.size()),
        static_cast<std::uint32_t>(colormap.size()), static_cast<std::uint32_t>(width),
        static_cast<std::uint32_t>(height), 0, 0, 0};
    for (const std::uint32_t word : header) {
        Put32(out, word);
    }
    for (std::size_t i = 0; i < colormap.size(); ++i) {
        Put32(out, static_cast<std::uint32_t>(i));
        for (const std::uint8_t c : {colormap[i].r, colormap[i].g, colormap[i].b}) {
            out.append(static_cast<char>(c));
            out.append(static_cast<char>(c));
        }
        out.append('\x07');
        out.append('\0');
    }
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (indexed) {
            out.append(static_cast<char>(i % colormap.size()));
            continue;
        }
        const std::array<std::uint8_t, 4> msbFirst = {0, pixels[i].r, pixels[i].g, pixels[i].b};
        for (int b = 0; b < 4; ++b) {
            out.append(static_cast<char>(byteOrder == 0 ? msbFirst[3 - b] : msbFirst[b]));
        }
    }
    return out;
}

struct Run {
    int code;
    QByteArray err;
};

Run Convert(const QString& in, const QString& out) {
    QProcess process;
    process.start(KR_XWD_TO_PNG_EXE, {in, out});
    process.waitForFinished(30000);
    return {process.exitCode(), process.readAllStandardError()};
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class XwdToPngTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void thePixelsOfTheDump_data();
    void thePixelsOfTheDump();
    void aDamagedDumpWritesNothing();
};

void XwdToPngTest::thePixelsOfTheDump_data() {
    QTest::addColumn<int>("byteOrder");
    QTest::addColumn<bool>("indexed");
    QTest::newRow("32 bits, least significant byte first") << 0 << false;
    QTest::newRow("32 bits, most significant byte first") << 1 << false;
    QTest::newRow("8 bits through the colour map") << 0 << true;
}

void XwdToPngTest::thePixelsOfTheDump() {
    QFETCH(int, byteOrder);
    QFETCH(bool, indexed);
    const std::vector<Pixel> colors = {{255, 0, 0},   {0, 128, 0},  {10, 20, 30},
                                        {192, 192, 192}, {0, 0, 255}, {250, 251, 252}};
    QTemporaryDir dir;
    const QString in = dir.filePath("w.xwd");
    const QString out = dir.filePath("w.png");
    Write(in, Dump(3, 2, colors, byteOrder, indexed ? colors : std::vector<Pixel>{}));
    const Run run = Convert(in, out);
    QCOMPARE(run.code, 0);
    const QByteArray png = ReadAll(out);
    QCOMPARE(static_cast<int>(static_cast<std::uint8_t>(png.at(25))), 3); // a palette image
    const std::optional<kr::gfx::Surface> decoded = kr::testing::DecodePng(
        std::span(reinterpret_cast<const std::uint8_t*>(png.constData()),
                  static_cast<std::size_t>(png.size())));
    QVERIFY(decoded.has_value());
    QCOMPARE(decoded->Width(), 3);
    QCOMPARE(decoded->Height(), 2);
    for (int i = 0; i < 6; ++i) {
        const kr::gfx::Color c = decoded->Pixel(i % 3, i / 3);
        QCOMPARE((std::array<int, 3>{c.r, c.g, c.b}),
                 (std::array<int, 3>{colors[static_cast<std::size_t>(i)].r,
                                     colors[static_cast<std::size_t>(i)].g,
                                     colors[static_cast<std::size_t>(i)].b}));
    }
}

void XwdToPngTest::aDamagedDumpWritesNothing() {
    QTemporaryDir dir;
    const QString in = dir.filePath("cut.xwd");
    const QString out = dir.filePath("cut.png");
    const QByteArray whole = Dump(3, 2, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {1, 2, 3}, {4, 5, 6},
                                         {7, 8, 9}},
                                  0);
    Write(in, whole.left(whole.size() - 4)); // the last pixel cut off
    const Run run = Convert(in, out);
    QCOMPARE(run.code, 1);
    QVERIFY2(run.err.contains("do not match the file"), run.err.constData());
    QVERIFY(!QFile::exists(out));
}

QTEST_MAIN(XwdToPngTest)
#include "tst_xwd_to_png.moc"
