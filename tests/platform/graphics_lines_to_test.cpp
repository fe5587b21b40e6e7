// LinesTo draws a walk of points as LineTo draws each point in turn: the same pixels, the
// same position after it and, when recording, the same entries. Compared over seeded walks
// that mix the steps a walk takes (diagonal steps, lines one pixel across and many along in
// every direction, straight lines, steps to the point itself, long lines), starting inside,
// on and outside the clips' edges, with every pen width LinesTo treats apart (1, 2, the three
// to five it writes itself, wider) and the dotted ones, under clips from the whole surface
// to none. Each walk is checked against the general rasteriser too.
#include "graphics_test_art.h"
#include "platform/device_context.h"
#include "platform/draw_json.h"
#include "platform/line_general.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kr::gfx {
namespace {

constexpr int kWidth = 40;
constexpr int kHeight = 30;
constexpr Color kPenColor{10, 200, 30};

// A small generator of our own, so that the walks are the same on every platform.
class Walker {
public:
    explicit Walker(std::uint64_t seed) : state_(seed * 2 + 1) {}
    int Below(int n) {
        state_ = state_ * 6364136223846793005u + 1442695040888963407u;
        return static_cast<int>((state_ >> 33) % static_cast<std::uint64_t>(n));
    }
    int Sign() { return Below(2) == 0 ? -1 : 1; }

    // The next point from `at`: mostly the steps of a walk, sometimes any other line.
    Point Step(Point at) {
        switch (Below(10)) {
        case 0:
        case 1:
        case 2:
        case 3:
            return {at.x + Sign(), at.y + Sign()}; // diagonal
        case 4:
        case 5:
            return {at.x + Sign(), at.y + Sign() * (2 + Below(9))}; // one across, along y
        case 6:
            return {at.x + Sign() * (2 + Below(9)), at.y + Sign()}; // one across, along x
        case 7:
            return Below(2) == 0 ? Point{at.x + Sign() * Below(6), at.y}
                                 : Point{at.x, at.y + Sign() * Below(6)}; // straight or none
        case 8:
            return at; // to the point itself
        default:
            return {Below(kWidth + 20) - 10, Below(kHeight + 20) - 10}; // any line
        }
    }

private:
    std::uint64_t state_;
};

const Pen kPens[] = {
    {PenStyle::Solid, 1, kPenColor}, {PenStyle::Solid, 2, kPenColor},
    {PenStyle::Solid, 3, kPenColor}, {PenStyle::Solid, 4, kPenColor},
    {PenStyle::Solid, 5, kPenColor}, {PenStyle::Solid, 6, kPenColor},
    {PenStyle::Solid, 9, kPenColor}, {PenStyle::Dot, 1, kPenColor},
    {PenStyle::Dot, 4, kPenColor},
};

const Rect kClips[] = {
    {0, 0, kWidth, kHeight}, // the surface
    {5, 4, 33, 25},          // inside it
    {12, 10, 16, 14},        // narrower than the widest pen
    {-20, 8, 90, 9},         // one row
    {7, 7, 7, 20},           // empty
};

bool SamePixels(const Surface& a, const Surface& b) {
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y))
                return false;
    return true;
}

std::vector<std::string> Entries(const DrawLog& log) {
    std::vector<std::string> out;
    for (const DrawEntry& e : log.entries)
        out.push_back(ToJson(e));
    return out;
}

TEST(LinesTo, DrawsAWalkAsLineToDrawsEachPoint) {
    const Surface background = testing::MottledSurface(kWidth, kHeight);
    int walks = 0;
    int changed = 0;
    for (const Pen& pen : kPens)
        for (const Rect& clip : kClips)
            for (std::uint64_t seed = 0; seed < 12; ++seed) {
                Walker walker(seed);
                const Point start = seed % 3 == 0   ? Point{clip.left, clip.top}
                                    : seed % 3 == 1 ? Point{walker.Below(kWidth),
                                                            walker.Below(kHeight)}
                                                    : Point{-3, kHeight + 2};
                std::vector<Point> walk;
                Point at = start;
                for (int i = 0; i < 80; ++i)
                    walk.push_back(at = walker.Step(at));

                Surface byWalk = background;
                Surface byPoints = background;
                Surface byGeneral = background;
                DeviceContext walkDc(byWalk, clip);
                DeviceContext pointsDc(byPoints, clip);
                for (DeviceContext* dc : {&walkDc, &pointsDc}) {
                    dc->SelectPen(pen);
                    dc->SetBkColor(testing::kGap);
                    dc->MoveTo(start.x, start.y);
                }
                walkDc.LinesTo(walk);
                for (const Point& p : walk)
                    pointsDc.LineTo(p.x, p.y);
                Point from = start;
                for (const Point& p : walk) {
                    RasterLineGeneral(byGeneral, clip, from, p, pen, testing::kGap,
                                      BkMode::Opaque);
                    from = p;
                }
                const std::string what = "pen width " + std::to_string(pen.width) + " clip (" +
                                         std::to_string(clip.left) + ", " +
                                         std::to_string(clip.top) + ") seed " +
                                         std::to_string(seed);
                ASSERT_TRUE(SamePixels(byWalk, byPoints)) << what;
                ASSERT_TRUE(SamePixels(byWalk, byGeneral)) << what;
                EXPECT_EQ(walkDc.CurrentPosition().x, walk.back().x) << what;
                EXPECT_EQ(walkDc.CurrentPosition().y, walk.back().y) << what;
                ++walks;
                changed += SamePixels(byWalk, background) ? 0 : 1;
            }
    EXPECT_EQ(walks, 9 * 5 * 12);
    EXPECT_GT(changed, walks * 3 / 4); // so that a table that draws nothing cannot pass
}

TEST(LinesTo, RecordsOneLineToAPointLikeLineTo) {
    Surface a = testing::MottledSurface(kWidth, kHeight);
    Surface b = testing::MottledSurface(kWidth, kHeight);
    DrawLog walkLog;
    DrawLog pointsLog;
    DeviceContext walkDc(a, {3, 2, 30, 20}, &walkLog);
    DeviceContext pointsDc(b, {3, 2, 30, 20}, &pointsLog);
    Walker walker(5);
    std::vector<Point> walk;
    Point at{10, 10};
    for (int i = 0; i < 40; ++i)
        walk.push_back(at = walker.Step(at));
    for (DeviceContext* dc : {&walkDc, &pointsDc}) {
        dc->SelectPen({PenStyle::Solid, 4, kPenColor});
        dc->MoveTo(10, 10);
    }
    walkDc.LinesTo(walk);
    for (const Point& p : walk)
        pointsDc.LineTo(p.x, p.y);
    EXPECT_EQ(Entries(walkLog), Entries(pointsLog));
    EXPECT_EQ(walkLog.entries.size(), walk.size() + 1); // the MoveTo and a LineTo a point
    EXPECT_TRUE(SamePixels(a, b));
}

} // namespace
} // namespace kr::gfx
