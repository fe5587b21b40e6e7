// The embedded font: cell and advances, equal-width digits, glyphs inside their cells, and
// that the tightest texts of the layouts fit the room they are given.
#include "platform/surface.h"
#include "platform/font.h"

#include <gtest/gtest.h>
#include <string>

namespace kr::gfx {
namespace {

const Font& F() {
    return Font::System();
}

// The room is an inclusive limit: a text exactly as wide as its room still fits.
struct FitCase {
    const char* text;
    int room; // pixels the layout gives the text
};

class FontFit : public ::testing::TestWithParam<FitCase> {};

// The failure message puts the text in quotes, because some cases begin or end with spaces or hold
// nothing else, and their length would not show otherwise.
TEST_P(FontFit, TextFitsItsRoom) {
    const FitCase& c = GetParam();
    EXPECT_LE(F().TextWidth(c.text), c.room) << '"' << c.text << '"';
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(LayoutTexts, FontFit, ::testing::Values(
    FitCase{"Reg.Factor=",                                      75},
    FitCase{"Cor=",                                             30},
    FitCase{"Tested Number:",                                   110},
    FitCase{"Indicated Number:",                                124},
    FitCase{"Select Start-Date for the Graph using Calendar",   308},
    FitCase{"Select End-Date for the Chart using Calendar",     302},
    FitCase{"Kestrana 'Pick 5' Numbers Drawn on:",              290},
    FitCase{"Use  Left Mouse Button  to  Select  or",           257},
    FitCase{"Deselect  Numbers.    Unwanted  Old",              257},
    FitCase{"Numbers Should be First Deselected.",              257},
    FitCase{"     ",                                            31},
    FitCase{" 26 ",                                             25},
    FitCase{"- 9",                                              20},
    FitCase{"+ 9",                                              23},
    FitCase{"         Past 50 Draws                   ",        260}));
// clang-format on

TEST(Font, CellsAreSixteenPixelsHigh) {
    EXPECT_EQ(F().CellHeight(), 16);
}

TEST(Font, DigitsShareOneAdvanceSoNumbersRightAlign) {
    for (char c = '0'; c <= '9'; ++c)
        EXPECT_EQ(F().Advance(c), F().Advance('0')) << c;
    EXPECT_EQ(F().TextWidth("1111"), F().TextWidth("8888"));
    // Swapping one digit for a space changes the width by just the difference of the two advances.
    // With a digit of 7 and a space of 4, "38" is 14 wide and " 7" is 14 - 7 + 4 = 11, so a number
    // padded with one space does not line up by itself.
    EXPECT_EQ(F().TextWidth(" 7"), F().TextWidth("38") - F().Advance('3') + F().Advance(' '));
}

TEST(Font, IsProportionalWithANarrowSpace) {
    EXPECT_LT(F().Advance(' '), F().Advance('0'));
    EXPECT_LT(F().Advance('i'), F().Advance('W'));
    EXPECT_GE(F().Advance('0'), 7); // about the old system font's digits
}

// Widths simply add up, with no kerning and no extra pixels at either end, so a caller may measure
// a text in pieces. The empty text has width 0.
TEST(Font, TextWidthIsTheSumOfTheAdvances) {
    const std::string text = "Past 50 Draws";
    int sum = 0;
    for (char c : text)
        sum += F().Advance(c);
    EXPECT_EQ(F().TextWidth(text), sum);
    EXPECT_EQ(F().TextWidth(""), 0);
}

TEST(Font, EveryPrintableGlyphHasInkInsideItsCellOnly) {
    // The space, code 32, is left out here because it must be blank; the loop at the end checks
    // it.
    for (int code = 33; code <= 126; ++code) {
        const char c = static_cast<char>(code);
        const int advance = F().Advance(c);
        // These two stop the test instead of letting it go on, since the advance is the bound of
        // the pixel loops below.
        ASSERT_GE(advance, 1) << code;
        ASSERT_LE(advance, 16) << code;
        int ink = 0;
        for (int y = 0; y < F().CellHeight(); ++y)
            for (int x = 0; x < advance; ++x)
                ink += F().Ink(c, x, y) ? 1 : 0;
        EXPECT_GT(ink, 0) << "glyph " << code << " is blank";
        // The rows run from one above the cell to one below it, so the corners are asked for too.
        // Ink must answer false for coordinates outside the cell, negative ones included.
        for (int y = -1; y <= F().CellHeight(); ++y) {
            EXPECT_FALSE(F().Ink(c, -1, y));
            EXPECT_FALSE(F().Ink(c, advance, y));
        }
        for (int x = 0; x < advance; ++x) {
            EXPECT_FALSE(F().Ink(c, x, -1));
            EXPECT_FALSE(F().Ink(c, x, F().CellHeight()));
        }
    }
    for (int y = 0; y < F().CellHeight(); ++y)
        for (int x = 0; x < F().Advance(' '); ++x)
            EXPECT_FALSE(F().Ink(' ', x, y));
}

TEST(Font, GlyphsOfDifferentLettersDiffer) {
    // Writes the cell row by row without line breaks. Glyphs of different advance give strings of
    // different length, so they count as different even before a pixel is compared.
    auto bits = [](char c) {
        std::string out;
        for (int y = 0; y < F().CellHeight(); ++y)
            for (int x = 0; x < F().Advance(c); ++x)
                out += F().Ink(c, x, y) ? '#' : '.';
        return out;
    };
    EXPECT_NE(bits('O'), bits('0'));
    EXPECT_NE(bits('l'), bits('1'));
    EXPECT_NE(bits('i'), bits('l'));
    EXPECT_NE(bits('j'), bits('l'));
    EXPECT_NE(bits('8'), bits('B'));
}

TEST(Font, CharactersOutsideTheTableUseTheQuestionMark) {
    // The four cover both ends of the table and beyond: two control codes, 127 just past the last
    // printable code, and a byte above 127, which is negative where char is signed and so cannot
    // serve as an index as it is.
    for (char c : {'\0', '\t', '\x7f', '\xe9'}) {
        EXPECT_EQ(F().Advance(c), F().Advance('?'));
        for (int y = 0; y < F().CellHeight(); ++y)
            for (int x = 0; x < F().Advance('?'); ++x)
                EXPECT_EQ(F().Ink(c, x, y), F().Ink('?', x, y));
    }
}

TEST(Font, AverageCharWidthFollowsTheDialogBaseUnitRule) {
    int letters = 0;
    for (char c = 'A'; c <= 'Z'; ++c)
        letters += F().Advance(c) + F().Advance(static_cast<char>(c - 'A' + 'a'));
    // Two integer steps: the sum of the 52 advances over 26 is cut to a whole number, then halved
    // with a half rounded up. A sum of 400 gives 15, then (15 + 1) / 2 = 8; dividing by 52 at once
    // would give 7.
    EXPECT_EQ(F().AverageCharWidth(), (letters / 26 + 1) / 2);
    EXPECT_GE(F().AverageCharWidth(), 6);
    EXPECT_LE(F().AverageCharWidth(), 9);
}

} // namespace
} // namespace kr::gfx
