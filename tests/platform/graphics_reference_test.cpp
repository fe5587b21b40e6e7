// Pixel references of the rasteriser: thousands of drawing calls made from a fixed seed
// (lines of every direction, pen widths 0 to 12 and beyond, solid and dotted, opaque and
// transparent; rectangles; texts; block copies; fills), each on a small surface with a clip
// rectangle of its own and with coordinates near the surface, far outside it and at the ends
// of the int range. Each group of calls is kept as one hash of all its surfaces, made with
// the rasteriser as it was before it was tuned for speed: any change of any pixel of any
// call changes the hash. The exact-pixel tests beside this file say what the pixels are; this
// one says that they stay what they were.
//
// A failed group prints the hash it got. Only a deliberate change of the pixel rules may
// replace a reference, and then together with the rule's own tests.
#include "graphics_test_art.h"
#include "platform/device_context.h"

#include <climits>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace kr::gfx {
namespace {

using testing::PixelHash;

// splitmix64: the same sequence with every compiler and standard library (the standard
// distributions are not specified bit for bit).
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [lo, hi].
    int Between(int lo, int hi) {
        const std::uint64_t span =
            static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
        return static_cast<int>(lo + static_cast<std::int64_t>(Next() % span));
    }
    bool OneIn(int n) { return Next() % static_cast<std::uint64_t>(n) == 0; }

    // A coordinate for a surface side of `size`: mostly around the surface, sometimes far
    // outside it or at the ends of the int range.
    int Coord(int size) {
        const int kind = Between(0, 19);
        if (kind < 14)
            return Between(-8, size + 8);
        if (kind < 17)
            return Between(-200000, 200000);
        if (kind < 19) {
            constexpr int kEnds[] = {INT_MIN,     INT_MIN + 1, INT_MAX,
                                     INT_MAX - 1, -(1 << 30),  1 << 30};
            return kEnds[Between(0, 5)];
        }
        return static_cast<int>(static_cast<std::uint32_t>(Next()));
    }

    Color AnyColor() {
        constexpr Color kColors[] = {{0, 0, 0},   {255, 255, 255}, {192, 192, 192}, {255, 0, 0},
                                     {0, 127, 0}, {0, 0, 127},     {127, 0, 127},   {255, 255, 0},
                                     {1, 2, 3},   {254, 128, 7}};
        return kColors[Between(0, 9)];
    }

    Pen AnyPen() {
        Pen pen;
        pen.style = OneIn(3) ? PenStyle::Dot : PenStyle::Solid;
        const int kind = Between(0, 9);
        pen.width = kind < 8 ? Between(0, 6) : kind == 8 ? Between(7, 12) : Between(-3, 3000);
        pen.color = AnyColor();
        return pen;
    }

private:
    std::uint64_t state_;
};

// A context's state made at random: colors, mode, pen and brush.
void RandomState(Random& rng, DeviceContext& dc) {
    dc.SelectPen(rng.AnyPen());
    dc.SelectBrush(Brush{rng.AnyColor()});
    dc.SetTextColor(rng.AnyColor());
    dc.SetBkColor(rng.AnyColor());
    dc.SetBkMode(rng.OneIn(3) ? BkMode::Transparent : BkMode::Opaque);
}

// A clip rectangle: the whole surface, a part of it, one reaching past its edges, or none.
Rect RandomClip(Random& rng, int w, int h) {
    switch (rng.Between(0, 4)) {
    case 0:
    case 1:
        return {0, 0, w, h};
    case 2:
        return {-5, -5, w + 5, h + 5};
    case 3:
        return {rng.Between(-4, w), rng.Between(-4, h), rng.Between(0, w + 4),
                rng.Between(0, h + 4)};
    default:
        return {rng.Between(0, w / 2), rng.Between(0, h / 2), rng.Between(w / 2, w),
                rng.Between(h / 2, h)};
    }
}

// A point near `from` in one of the eight directions (or exactly on a diagonal, horizontal or
// vertical), or anywhere.
Point RandomEnd(Random& rng, Point from, int w, int h) {
    const int kind = rng.Between(0, 5);
    const int d = rng.Between(0, 3 * (w + h));
    const int sx = rng.Between(-1, 1);
    const int sy = rng.Between(-1, 1);
    switch (kind) {
    case 0: // horizontal, vertical or 45 degrees
        return {static_cast<int>(std::clamp<std::int64_t>(
                    static_cast<std::int64_t>(from.x) + sx * d, INT_MIN, INT_MAX)),
                static_cast<int>(std::clamp<std::int64_t>(
                    static_cast<std::int64_t>(from.y) + sy * d, INT_MIN, INT_MAX))};
    case 1: // a short step
        return {from.x + (from.x < INT_MAX - 4 && from.x > INT_MIN + 4 ? rng.Between(-3, 3) : 0),
                from.y + (from.y < INT_MAX - 4 && from.y > INT_MIN + 4 ? rng.Between(-3, 3) : 0)};
    default:
        return {rng.Coord(w), rng.Coord(h)};
    }
}

std::string RandomText(Random& rng) {
    std::string text(static_cast<std::size_t>(rng.Between(0, 14)), ' ');
    for (char& c : text)
        c = static_cast<char>(rng.OneIn(8) ? rng.Between(0, 255) : rng.Between(32, 126));
    return text;
}

void RandomLines(Random& rng, DeviceContext& dc, int w, int h) {
    dc.MoveTo(rng.Coord(w), rng.Coord(h));
    for (int i = rng.Between(1, 4); i > 0; --i) {
        const Point end = RandomEnd(rng, dc.CurrentPosition(), w, h);
        dc.LineTo(end.x, end.y);
        if (rng.OneIn(3))
            dc.SelectPen(rng.AnyPen());
    }
}

void RandomRectangle(Random& rng, DeviceContext& dc, int w, int h) {
    if (rng.OneIn(2))
        dc.Rectangle(rng.Between(-6, w + 6), rng.Between(-6, h + 6), rng.Between(-6, w + 6),
                     rng.Between(-6, h + 6));
    else
        dc.Rectangle(rng.Coord(w), rng.Coord(h), rng.Coord(w), rng.Coord(h));
}

void RandomTextOut(Random& rng, DeviceContext& dc, int w, int h) {
    const std::string text = RandomText(rng);
    const int count = rng.Between(-2, static_cast<int>(text.size()) + 2);
    const int x = rng.OneIn(4) ? rng.Coord(w) : rng.Between(-40, w + 4);
    const int y = rng.OneIn(4) ? rng.Coord(h) : rng.Between(-18, h + 2);
    dc.TextOut(x, y, text, count);
}

void RandomBitBlt(Random& rng, DeviceContext& dc, int w, int h) {
    Surface source(rng.Between(0, 30), rng.Between(0, 30));
    for (int y = 0; y < source.Height(); ++y)
        for (int x = 0; x < source.Width(); ++x)
            source.SetPixel(x, y, rng.AnyColor());
    auto size = [&rng](int side) {
        return rng.OneIn(6) ? rng.Coord(side) : rng.Between(-2, side + 4);
    };
    auto near = [&rng](int side) {
        return rng.OneIn(6) ? rng.Coord(side) : rng.Between(-side - 4, side + 4);
    };
    dc.BitBlt(near(w), near(h), size(source.Width()), size(source.Height()), source,
              near(source.Width()), near(source.Height()));
}

void RandomFillRect(Random& rng, DeviceContext& dc, int w, int h) {
    dc.FillRect({rng.Coord(w), rng.Coord(h), rng.Coord(w), rng.Coord(h)}, Brush{rng.AnyColor()});
}

using Draw = void (*)(Random&, DeviceContext&, int, int);

// Runs `cases` cases of `draw` from `seed` and returns the hash of all their surfaces: small
// surfaces of every size up to 48 x 40, or surfaces of a window's client area.
std::uint64_t RunCases(std::uint64_t seed, int cases, int callsPerCase, bool clientSized,
                       Draw draw) {
    Random rng(seed);
    std::uint64_t combined = 0;
    for (int i = 0; i < cases; ++i) {
        const int w = clientSized ? 638 : rng.Between(1, 48);
        const int h = clientSized ? 440 : rng.Between(1, 40);
        Surface s(w, h, rng.AnyColor());
        DeviceContext dc(s, RandomClip(rng, w, h));
        for (int call = 0; call < callsPerCase; ++call) {
            RandomState(rng, dc);
            draw(rng, dc, w, h);
        }
        combined = combined * 31 + PixelHash(s);
    }
    return combined;
}

void AnyCall(Random& rng, DeviceContext& dc, int w, int h) {
    constexpr Draw kDraws[] = {RandomLines, RandomRectangle, RandomTextOut, RandomBitBlt,
                               RandomFillRect};
    kDraws[rng.Between(0, 4)](rng, dc, w, h);
}

struct ReferenceCase {
    const char* name;
    Draw draw;
    int cases;
    int callsPerCase;
    bool clientSized;
    std::uint64_t expected;
};

void PrintTo(const ReferenceCase& c, std::ostream* os) {
    *os << c.name;
}

class PixelReference : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(PixelReference, EveryPixelIsAsBefore) {
    const ReferenceCase& c = GetParam();
    const std::uint64_t seed = 0x6B657374ull + static_cast<std::uint64_t>(c.callsPerCase);
    const std::uint64_t got = RunCases(seed, c.cases, c.callsPerCase, c.clientSized, c.draw);
    EXPECT_EQ(got, c.expected) << c.name << ": got 0x" << std::hex << got;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Groups, PixelReference, ::testing::Values(
    ReferenceCase{"lines",      RandomLines,     4000, 1,  false, 0xdb9d24b75aecf127ull},
    ReferenceCase{"rectangles", RandomRectangle, 3000, 2,  false, 0x4338040ef445604aull},
    ReferenceCase{"texts",      RandomTextOut,   3000, 3,  false, 0xe0e5a0b2d7482125ull},
    ReferenceCase{"blits",      RandomBitBlt,    3000, 4,  false, 0x16171c6a895b33cfull},
    ReferenceCase{"fills",      RandomFillRect,  2000, 5,  false, 0xcf1d91ff73ebb6a9ull},
    ReferenceCase{"mixed",      AnyCall,         3000, 6,  false, 0x81e0a282a49aef31ull},
    ReferenceCase{"client",     AnyCall,         40,   60, true,  0x2e4314f1b4f23496ull}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

} // namespace
} // namespace kr::gfx
