// The Random Numbers Generator end to end, on a program whose clock and generator are
// pinned: the set drawn at start-up, its sorting by the paint, the boxes and their blocks as
// recorded, the glyphs read back from the pixels as small pictures, and button 1019.
#include "core/commands.h"
#include "shell/palette.h"
#include "tests/support/draw_matchers.h"
#include "tests/support/scripted_random.h"
#include "view_program.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace kr {
namespace {

using gfx::DrawEntry;
using test::RawValuesOf;
using test::SamePixels;

using RandomSet = std::array<std::uint8_t, 6>;

// A program whose generator yields `first` at start-up and `second` on the first press of
// "Generate New Random Numbers", each in drawing order.
class Program : public ViewProgram {
public:
    explicit Program(const std::vector<int>& first, const std::vector<int>& second = {})
        : ViewProgram(DrawStore(), std::make_unique<test::FixedClock>(TimeOfDay{9, 30, 0, 0}),
                      MakeSource(first, second)) {}

    ui::Window& Open() { return OpenView(idRandomGenerator); }

private:
    static std::unique_ptr<RandomSource> MakeSource(const std::vector<int>& first,
                                                    const std::vector<int>& second) {
        std::vector<int> script = RawValuesOf(first);
        const std::vector<int> more = RawValuesOf(second);
        script.insert(script.end(), more.begin(), more.end());
        return std::make_unique<test::ScriptedSource>(script);
    }
};

// The glyph cells of box k (1..5) read from the pixels: 7 rows of 6 cells, the tens glyph's
// three columns then the units glyph's, '#' where the cell's middle pixel has the box's digit
// color, '.' where it is light gray.
std::vector<std::string> Glyphs(const gfx::Surface& s, int k, gfx::Color digits) {
    const int p = k - 1;
    const int b = k % 2 == 0 ? 198 : 0;
    std::vector<std::string> rows;
    for (int r = 0; r < 7; ++r) {
        std::string row;
        for (int x0 : {120 * p + 44, 120 * p + 87}) {
            for (int col = 0; col < 3; ++col) {
                const gfx::Color c = s.Pixel(x0 + 10 * col + 5, 19 * r + 38 + b);
                row += c == digits ? '#' : c == kLightGray ? '.' : '?';
            }
        }
        rows.push_back(row);
    }
    return rows;
}

// The rectangles of a paint, in order.
std::vector<DrawEntry> Boxes(const std::vector<DrawEntry>& entries) {
    return test::Calls(entries, DrawEntry::Call::Rectangle);
}

TEST(RandomGenerator, OpeningSetsModeButtonsAndMenuAndLeavesTheSet) {
    Program program({30, 2, 17, 9, 38});
    ASSERT_EQ(program.state().randomSet, (RandomSet{0, 30, 2, 17, 9, 38}));
    ui::Window& view = program.Open();
    EXPECT_EQ(program.state().viewMode, 10);
    EXPECT_EQ(view.Caption(), "Random Numbers Generator");
    EXPECT_EQ(program.state().randomSet, (RandomSet{0, 30, 2, 17, 9, 38}));
    EXPECT_EQ(ButtonsOf(view), (std::vector<Button>{
                                   {1019, "Generate New Random Numbers", {7, 386, 417, 436}},
                                   {1013, "Exit", {417, 386, 632, 436}},
                               }));
    ASSERT_TRUE(program.desktop().ChooseMenu(view, cmHelpRandomGenerator));
    ASSERT_FALSE(program.desktop().DialogsShown().empty());
    EXPECT_EQ(program.desktop().DialogsShown().back().name, "DIALOG_0");
}

TEST(RandomGenerator, PaintSortsTheSetAndDrawsTheBoxesInOrder) {
    Program program({30, 2, 17, 9, 38});
    program.Open();
    const std::vector<ui::PaintRecord> records = program.PaintTop();
    ASSERT_EQ(records.size(), 1u); // no panel, no text
    EXPECT_EQ(program.state().randomSet, (RandomSet{0, 2, 9, 17, 30, 38}));
    const std::vector<DrawEntry>& e = records[0].entries;
    EXPECT_TRUE(test::Calls(e, DrawEntry::Call::TextOut).empty());
    EXPECT_EQ(test::Segments(e, gfx::PenStyle::Solid, 3, kMagenta),
              (std::vector<test::Segment>{{{1, 1}, {636, 1}},
                                          {{636, 1}, {636, 438}},
                                          {{636, 438}, {1, 438}},
                                          {{1, 438}, {1, 1}}}));

    struct Box {
        gfx::Rect rect;
        gfx::Color outline;
        gfx::Color digits;
    };
    const Box boxes[] = {
        {{18, 10, 140, 180}, kYellow, kBlue},   {{138, 208, 260, 378}, kGreen, kOrange},
        {{258, 10, 380, 180}, kCyan, kMagenta}, {{378, 208, 500, 378}, kMagenta, kYellow},
        {{498, 10, 620, 180}, kRed, kGreen},
    };
    const std::vector<DrawEntry> drawn = Boxes(e);
    ASSERT_EQ(drawn.size(), 5u);
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(drawn[k].rect, boxes[k].rect) << k + 1;
        EXPECT_EQ(drawn[k].pen, (gfx::Pen{gfx::PenStyle::Solid, 5, boxes[k].outline})) << k + 1;
        EXPECT_EQ(drawn[k].brush.color, kLightGray) << k + 1;
    }
    // After each box, its blocks: one-pixel lines 20 pixels high in its digit color.
    std::size_t box = 0;
    for (const DrawEntry& x : e) {
        if (x.call == DrawEntry::Call::Rectangle) {
            ++box;
        } else if (x.call == DrawEntry::Call::LineTo && box > 0) {
            EXPECT_EQ(x.pen, (gfx::Pen{gfx::PenStyle::Solid, 1, boxes[box - 1].digits}));
            EXPECT_EQ(x.p1.x, x.p2.x);
            EXPECT_EQ(x.p2.y - x.p1.y, 20);
        }
    }

    // Box 1 holds 2: its first lit cell (row 0, units column 0) is the ten lines
    // x = 87..96 from y = 28 to 48.
    std::vector<test::Segment> firstBlock;
    for (const DrawEntry& x : e) {
        if (x.call == DrawEntry::Call::LineTo && x.pen.color == kBlue && firstBlock.size() < 10) {
            firstBlock.push_back({x.p1, x.p2});
        }
    }
    std::vector<test::Segment> expected;
    for (int x = 87; x <= 96; ++x) {
        expected.push_back({{x, 28}, {x, 48}});
    }
    EXPECT_EQ(firstBlock, expected);
}

TEST(RandomGenerator, GlyphsOnThePixels) {
    Program program({7, 10, 38, 21, 4});
    program.Open();
    program.PaintTop();
    ASSERT_EQ(program.state().randomSet, (RandomSet{0, 4, 7, 10, 21, 38}));
    const gfx::Surface& s = program.desktop().Top()->Surface();
    // 7 in box 2: one glyph, in the units half; the tens half stays empty.
    EXPECT_EQ(Glyphs(s, 2, kOrange), (std::vector<std::string>{
                                         "...###",
                                         ".....#",
                                         ".....#",
                                         "....#.",
                                         "....#.",
                                         "...#..",
                                         "...#..",
                                     }));
    // 10 in box 3: the glyph of 1 followed by the glyph of 0.
    EXPECT_EQ(Glyphs(s, 3, kMagenta), (std::vector<std::string>{
                                          ".#.###",
                                          ".#.#.#",
                                          ".#.#.#",
                                          ".#.#.#",
                                          ".#.#.#",
                                          ".#.#.#",
                                          ".#.###",
                                      }));
    // 38 in box 5: "3" and "8".
    EXPECT_EQ(Glyphs(s, 5, kGreen), (std::vector<std::string>{
                                        "######",
                                        "#.##.#",
                                        "..####",
                                        ".##.#.",
                                        "..####",
                                        "#.##.#",
                                        "######",
                                    }));
    // Lit cells of neighbouring rows join: no light gray between the two top cells of 7.
    for (int y = 28; y < 28 + 19 + 20; ++y) {
        EXPECT_EQ(s.Pixel(120 + 90 + 20, 198 + y), kOrange) << y;
    }
}

TEST(RandomGenerator, TheSetIsKeptAcrossOpenings) {
    Program program({30, 2, 17, 9, 38});
    program.Open();
    const std::vector<DrawEntry> first = Entries(program.PaintTop());
    ASSERT_TRUE(program.desktop().ClickButton(*program.desktop().Top(), idExitView));
    program.PaintTop();
    program.Open();
    const std::vector<DrawEntry> second = Entries(program.PaintTop());
    EXPECT_EQ(program.state().randomSet, (RandomSet{0, 2, 9, 17, 30, 38}));
    EXPECT_EQ(Json(first), Json(second));
}

TEST(RandomGenerator, GenerateInvalidatesThenDrawsANewSetThatTheRepaintShows) {
    Program program({30, 2, 17, 9, 38}, {5, 36, 11, 23, 1});
    ui::Window& view = program.Open();
    program.PaintTop();
    ASSERT_TRUE(program.desktop().ClickButton(view, idGenerateRandom));
    EXPECT_EQ(program.state().randomSet, (RandomSet{0, 5, 36, 11, 23, 1}));
    EXPECT_EQ(view.InvalidRect(), (gfx::Rect{3, 3, 637, 394}));
    EXPECT_FALSE(view.EraseNeeded());
    const std::vector<ui::PaintRecord> records = program.PaintTop();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].clip, (gfx::Rect{3, 3, 637, 394}));
    EXPECT_EQ(program.state().randomSet, (RandomSet{0, 1, 5, 11, 23, 36}));

    // The picture is that of a program that started with the new set: the boxes covered
    // every block of the old one.
    Program fresh({1, 5, 11, 23, 36});
    fresh.Open();
    fresh.PaintTop();
    EXPECT_TRUE(SamePixels(view.Surface(), fresh.desktop().Top()->Surface()));
}

TEST(RandomGenerator, GenerateOnlyInItsMode) {
    Program program({30, 2, 17, 9, 38}, {5, 36, 11, 23, 1});
    EXPECT_TRUE(program.desktop().SendCommand(idGenerateRandom)); // taken, and ignored
    EXPECT_EQ(program.state().randomSet, (RandomSet{0, 30, 2, 17, 9, 38}));
    EXPECT_TRUE(program.main().InvalidRect().Empty());
}

} // namespace
} // namespace kr
