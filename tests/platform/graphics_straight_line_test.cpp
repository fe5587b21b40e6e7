// The context's short paths for lines: a horizontal or vertical line of a one-pixel solid pen
// written in place, one of a wider solid pen as one block, a wide pen's diagonal line of
// one step as its start cap, and its line one pixel across as two blocks. Each must give exactly the pixels of the general rasteriser
// (RasterLineGeneral), which steps any line: compared over every segment between a table of
// coordinates around the clips' edges (lengths 0 and 1, both directions, end points on,
// inside and outside the clip, the ends of the int range) and over the lines of one and two
// steps in every direction, with pens that take the short paths and pens that do not, under
// clips from the whole surface to none; and the row writer's runs, one pixel to many,
// against their hand-known pixels.
#include "graphics_test_art.h"
#include "platform/device_context.h"
#include "platform/line_general.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace kr::gfx {
namespace {

constexpr int kWidth = 22;
constexpr int kHeight = 9;
// Its bytes differ from each other and from the background's, so a byte put in the wrong
// place of a pixel shows.
constexpr Color kPenColor{10, 200, 30};

Surface Background() {
    return testing::MottledSurface(kWidth, kHeight);
}

struct PenCase {
    const char* name;
    Pen pen;
    BkMode mode;
};

// All but the last two take a short path for a straight line, the wide ones for a line of
// one step too; the dotted pens of width 1 take none.
const PenCase kPens[] = {
    {"solid 1", {PenStyle::Solid, 1, kPenColor}, BkMode::Opaque},
    {"solid 0 (as 1)", {PenStyle::Solid, 0, kPenColor}, BkMode::Opaque},
    {"solid -4 (as 1)", {PenStyle::Solid, -4, kPenColor}, BkMode::Transparent},
    {"solid 2", {PenStyle::Solid, 2, kPenColor}, BkMode::Opaque},
    {"solid 3", {PenStyle::Solid, 3, kPenColor}, BkMode::Opaque},
    {"solid 4", {PenStyle::Solid, 4, kPenColor}, BkMode::Transparent},
    {"solid 7", {PenStyle::Solid, 7, kPenColor}, BkMode::Opaque},
    {"dot 3 (solid)", {PenStyle::Dot, 3, kPenColor}, BkMode::Opaque},
    {"dot 1 opaque", {PenStyle::Dot, 1, kPenColor}, BkMode::Opaque},
    {"dot 1 transparent", {PenStyle::Dot, 1, kPenColor}, BkMode::Transparent},
};

const Rect kClips[] = {
    {0, 0, kWidth, kHeight}, // the surface
    {4, 2, 16, 7},           // inside it
    {-50, 3, 200, 5},        // two rows, wider than the surface (the context cuts it)
    {9, 4, 10, 5},           // one pixel
    {6, 6, 6, 8},            // empty
};

// Coordinates along a row: around the clips' left and right edges, the surface's, and far out.
const int kXs[] = {INT_MIN, -1000, -1, 0, 1, 3, 4, 5, 8, 9, 10, 11, 14, 15, 16, 17,
                   20,      21,    22, 23, 5000, INT_MAX};
// Along a column, the same for the top and bottom edges.
const int kYs[] = {INT_MIN, -70, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 900, INT_MAX};

// Start points of the short lines: on, next to and outside the clips' edges, and near the
// ends of the int range.
const int kStartXs[] = {-3, -1, 0, 3, 4, 5, 9, 10, 15, 16, 21, 22, 24, INT_MIN + 2, INT_MAX - 2};
const int kStartYs[] = {-3, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, INT_MIN + 2, INT_MAX - 2};

struct Drawn {
    Surface byContext;
    Surface byGeneral;
};

Drawn DrawBoth(const Surface& background, const PenCase& p, const Rect& clip, Point from,
               Point to) {
    Drawn d{background, background};
    DeviceContext dc(d.byContext, clip);
    dc.SelectPen(p.pen);
    dc.SetBkColor(testing::kGap);
    dc.SetBkMode(p.mode);
    dc.MoveTo(from.x, from.y);
    dc.LineTo(to.x, to.y);
    RasterLineGeneral(d.byGeneral, clip, from, to, p.pen, testing::kGap, p.mode);
    return d;
}

bool SamePixels(const Surface& a, const Surface& b) {
    const std::size_t bytes = static_cast<std::size_t>(kWidth) * kHeight * 3;
    return std::equal(a.Data(), a.Data() + bytes, b.Data());
}

// The first pixel where the two surfaces differ, or "" when they are equal.
std::string FirstDifference(const Surface& a, const Surface& b) {
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y))
                return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return "";
}

std::string Describe(const PenCase& p, const Rect& clip, Point from, Point to) {
    return std::string(p.name) + ", clip (" + std::to_string(clip.left) + ", " +
           std::to_string(clip.top) + ")-(" + std::to_string(clip.right) + ", " +
           std::to_string(clip.bottom) + "), from (" + std::to_string(from.x) + ", " +
           std::to_string(from.y) + ") to (" + std::to_string(to.x) + ", " +
           std::to_string(to.y) + ")";
}

// Draws every segment of `segments` with every pen under every clip both ways and counts the
// lines that changed a pixel, so that a table that draws nothing cannot pass.
int ExpectSamePixels(const std::vector<std::pair<Point, Point>>& segments) {
    const Surface background = Background();
    int visible = 0;
    for (const PenCase& p : kPens)
        for (const Rect& clip : kClips)
            for (const auto& [from, to] : segments) {
                const Drawn d = DrawBoth(background, p, clip, from, to);
                if (!SamePixels(d.byContext, d.byGeneral)) {
                    ADD_FAILURE() << Describe(p, clip, from, to) << ": first differs at "
                                  << FirstDifference(d.byContext, d.byGeneral);
                    return visible; // one report a table is enough
                }
                visible += SamePixels(d.byContext, background) ? 0 : 1;
            }
    return visible;
}

TEST(StraightLine, HorizontalLinesGiveThePixelsOfTheGeneralRasteriser) {
    std::vector<std::pair<Point, Point>> segments;
    for (const int y : kYs)
        for (const int x1 : kXs)
            for (const int x2 : kXs)
                segments.push_back({{x1, y}, {x2, y}});
    EXPECT_GT(ExpectSamePixels(segments), 80000);
}

TEST(StraightLine, VerticalLinesGiveThePixelsOfTheGeneralRasteriser) {
    std::vector<std::pair<Point, Point>> segments;
    for (const int x : {INT_MIN, -1, 0, 3, 4, 5, 9, 10, 15, 16, 21, 22, INT_MAX})
        for (const int y1 : kYs)
            for (const int y2 : kYs)
                segments.push_back({{x, y1}, {x, y2}});
    EXPECT_GT(ExpectSamePixels(segments), 45000);
}

TEST(StraightLine, SlopesStillGoThroughTheGeneralRasteriser) {
    // Not straight, so no short path: the context must still agree with the general one.
    std::vector<std::pair<Point, Point>> segments;
    for (const int x1 : {-3, 0, 4, 10, 21})
        for (const int y1 : {-2, 0, 3, 8})
            for (const auto& [dx, dy] : {std::pair{1, 1}, {7, 2}, {-5, 3}, {2, -9}, {-12, -1}})
                segments.push_back({{x1, y1}, {x1 + dx, y1 + dy}});
    EXPECT_GT(ExpectSamePixels(segments), 1000);
}

TEST(StraightLine, OneAndTwoStepLinesInEveryDirectionGiveThePixelsOfTheGeneralRasteriser) {
    // A wide pen's diagonal line of one step is its start cap; those of two steps in either
    // direction, next to them, are not; and the line to its own start draws nothing. From
    // points on, next to and outside the clips' edges.
    std::vector<std::pair<Point, Point>> segments;
    for (const int x : kStartXs)
        for (const int y : kStartYs)
            for (int dx = -2; dx <= 2; ++dx)
                for (int dy = -2; dy <= 2; ++dy)
                    segments.push_back({{x, y}, {x + dx, y + dy}});
    EXPECT_GT(ExpectSamePixels(segments), 35000);
}

TEST(StraightLine, LinesOnePixelAcrossGiveThePixelsOfTheGeneralRasteriser) {
    // A wide pen's line one pixel across and two or more along (the trend's climbs) is two
    // blocks: lengths odd and even, short and far beyond the clip, every direction, from
    // points on, next to and outside the clips' edges.
    std::vector<std::pair<Point, Point>> segments;
    for (const int x : kStartXs)
        for (const int y : kStartYs)
            for (const int along : {2, 3, 4, 5, 6, 7, 8, 13, 30, INT_MAX / 2})
                for (const int across : {-1, 1})
                    for (const int way : {-1, 1}) {
                        const std::int64_t far = std::int64_t{way} * along;
                        auto to = [](std::int64_t from, std::int64_t d) {
                            return static_cast<int>(std::clamp<std::int64_t>(from + d, INT_MIN,
                                                                             INT_MAX));
                        };
                        segments.push_back({{x, y}, {x + across, to(y, far)}});
                        segments.push_back({{x, y}, {to(x, far), y + across}});
                    }
    EXPECT_GT(ExpectSamePixels(segments), 150000);
}

// The row writer's runs, one pixel to many, each way: the pixels from the start point up to
// the end point, the end point left out, cut to the clip, and nothing else.
TEST(StraightLine, ThinRunsOfEveryLengthCoverTheirPixelsAlone) {
    const struct {
        int from;
        int to;
        int first; // the pixels drawn on the row: [first, end)
        int end;
    } cases[] = {
        {5, 6, 5, 6},    {5, 7, 5, 7},   {5, 8, 5, 8},     {5, 9, 5, 9},   {5, 10, 5, 10},
        {5, 11, 5, 11},  {5, 12, 5, 12}, {2, 19, 4, 16},   {6, 5, 6, 7},   {7, 5, 6, 8},
        {8, 5, 6, 9},    {9, 5, 6, 10},  {10, 5, 6, 11},   {11, 5, 6, 12}, {15, 3, 4, 16},
        {16, 3, 4, 16},  {3, 4, 4, 4},   {15, 16, 15, 16}, {16, 15, 0, 0}, {4, 3, 4, 5},
        {3, 3, 0, 0},    {4, 4, 0, 0},   {INT_MIN, INT_MAX, 4, 16},
    };
    const Rect clip{4, 2, 16, 7};
    const PenCase& thin = kPens[0]; // solid 1
    for (const auto& c : cases) {
        for (const bool vertical : {false, true}) {
            // A vertical case is the row's case turned: x and y swapped, a column of the
            // clip turned likewise.
            const Rect turned = vertical ? Rect{2, 4, 7, 16} : clip;
            const Point from = vertical ? Point{3, c.from} : Point{c.from, 3};
            const Point to = vertical ? Point{3, c.to} : Point{c.to, 3};
            Surface s(vertical ? kHeight : kWidth + 2, vertical ? kWidth + 2 : kHeight);
            const Surface before = s;
            DeviceContext dc(s, turned);
            dc.SelectPen(thin.pen);
            dc.MoveTo(from.x, from.y);
            dc.LineTo(to.x, to.y);
            for (int y = 0; y < s.Height(); ++y)
                for (int x = 0; x < s.Width(); ++x) {
                    const int along = vertical ? y : x;
                    const bool drawn =
                        (vertical ? x : y) == 3 && along >= c.first && along < c.end;
                    EXPECT_EQ(s.Pixel(x, y), drawn ? kPenColor : before.Pixel(x, y))
                        << Describe(thin, turned, from, to) << " at (" << x << ", " << y << ")";
                }
        }
    }
}

} // namespace
} // namespace kr::gfx
