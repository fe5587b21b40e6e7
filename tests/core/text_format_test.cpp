/*
 * Pins the text helpers at the lengths where their behaviour changes. FormatNumber and PadLeft
 * treat the width as a minimum and lengthen short text with leading spaces, while LimitText and
 * ToTextBuffer treat theirs as a maximum and drop the end. VerticalLabel splits a number formatted
 * in width two into an upper and a lower character.
 */
#include "core/text_format.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>

namespace kr {
namespace {

struct NumberCase {
    long long value;
    int width;
    const char* expected;
};

TEST(FormatNumber, RightAlignsInMinimumFieldAndNeverCuts) {
    // The minus sign counts towards the width, so -7 in width 3 gets one space. Zero and negative
    // widths add nothing. LLONG_MIN is here because its magnitude does not fit in a long long, so
    // plain negation would overflow.
    const NumberCase cases[] = {
        {5, 3, "  5"},
        {1234, 3, "1234"},
        {0, 1, "0"},
        {0, 4, "   0"},
        {-7, 3, " -7"},
        {-123, 3, "-123"},
        {-1234, 2, "-1234"},
        {38, 2, "38"},
        {7, 2, " 7"},
        {12, 0, "12"},
        {12, -5, "12"},
        {374, 6, "   374"},
        {LLONG_MIN, 1, "-9223372036854775808"},
        {LLONG_MAX, 25, "      9223372036854775807"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatNumber(c.value, c.width), c.expected)
            << "value " << c.value << " width " << c.width;
    }
}

TEST(LimitText, CutsAt255AndKeepsShorterTexts) {
    EXPECT_EQ(LimitText(""), "");
    EXPECT_EQ(LimitText("abc"), "abc");
    const std::string exact(255, 'x');
    EXPECT_EQ(LimitText(exact), exact);
    // 254 + 3 makes 257 characters, so the 255th is 'b'. A cut one place off would end in 'a' or
    // 'c'.
    std::string longer(254, 'a');
    longer += "bcd";
    const std::string cut = LimitText(longer);
    ASSERT_EQ(cut.size(), 255u);
    EXPECT_EQ(cut, longer.substr(0, 255));
    EXPECT_EQ(cut.back(), 'b');
}

TEST(ToTextBuffer, KeepsAtMost79Characters) {
    EXPECT_EQ(ToTextBuffer("Friday June 17, 1994"), "Friday June 17, 1994");
    const std::string exact(79, 'y');
    EXPECT_EQ(ToTextBuffer(exact), exact);
    // 80 characters, one over the limit, with 'b' in the last place that is kept.
    std::string longer(78, 'a');
    longer += "bc";
    const std::string cut = ToTextBuffer(longer);
    ASSERT_EQ(cut.size(), 79u);
    EXPECT_EQ(cut.back(), 'b');
    EXPECT_EQ(ToTextBuffer(std::string(255, 'z')).size(), kTextBufferLimit);
}

struct LabelCase {
    int n;
    char top;
    char bottom;
};

TEST(VerticalLabel, IsTheNumberInWidthTwo) {
    const LabelCase cases[] = {
        {7, ' ', '7'}, {38, '3', '8'}, {1, ' ', '1'}, {10, '1', '0'}, {0, ' ', '0'}, {-3, '-', '3'},
    };
    for (const auto& c : cases) {
        const auto label = VerticalLabel(c.n);
        EXPECT_EQ(label[0], c.top) << c.n;
        EXPECT_EQ(label[1], c.bottom) << c.n;
    }
    // Wider numbers show their first two characters and never read beyond the text.
    EXPECT_EQ(VerticalLabel(374)[0], '3');
    EXPECT_EQ(VerticalLabel(374)[1], '7');
}

TEST(PadLeft, PutsSpacesInFrontUpToTheMinimum) {
    EXPECT_EQ(PadLeft("ab", 5), "   ab");
    EXPECT_EQ(PadLeft("abcde", 5), "abcde");
    EXPECT_EQ(PadLeft("abcdef", 5), "abcdef");
    EXPECT_EQ(PadLeft("", 2), "  ");
    EXPECT_EQ(PadLeft("x", 0), "x");
}

} // namespace
} // namespace kr
