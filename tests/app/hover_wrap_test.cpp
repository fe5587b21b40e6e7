// The breaking of long words under the mouse into tooltip lines: at spaces only, no line
// longer than the width in characters (an en dash is one), a long word kept whole.
#include "app/hover_text.h"

#include <gtest/gtest.h>

namespace kr {
namespace {

struct WrapCase {
    const char* text;
    std::size_t width;
    const char* wrapped;
};

TEST(WrapHoverText, BreaksAtSpacesWithinTheWidth) {
    const WrapCase cases[] = {
        {"", 10, ""},
        {"short", 10, "short"},
        {"exactly 10", 10, "exactly 10"},
        {"exactly 10 more", 10, "exactly 10\nmore"},
        {"aa bb cc dd", 5, "aa bb\ncc dd"},
        {"aa bb cc dd", 4, "aa\nbb\ncc\ndd"},
        {"a verylongword b", 5, "a\nverylongword\nb"},
        // "17\u201336" is five characters though seven bytes: twelve characters fit 12.
        {"band 17\u201336 x", 12, "band 17\u201336 x"},
        {"band 17\u201336 xy", 12, "band 17\u201336\nxy"},
    };
    for (const WrapCase& c : cases) {
        EXPECT_EQ(WrapHoverText(c.text, c.width), c.wrapped) << c.text << " at " << c.width;
    }
}

TEST(WrapHoverText, TakesOutOnlySpacesAndKeepsEveryLineWithinTheWidth) {
    const std::string text =
        "15: rated 1.5 on the chart's 0\u201310 (a bar of 48 pixels, 33 a step; 0 the hottest "
        "number, 10 the coldest). A weighted count, not a chance: drawn 15, 7, 5, 1, 4 times";
    const std::string wrapped = WrapHoverText(text, 40);
    std::string joined = wrapped;
    for (char& c : joined) {
        c = c == '\n' ? ' ' : c;
    }
    EXPECT_EQ(joined, text);
    std::size_t start = 0;
    while (start <= wrapped.size()) {
        const std::size_t end = std::min(wrapped.find('\n', start), wrapped.size());
        const std::string line = wrapped.substr(start, end - start);
        std::size_t characters = 0;
        for (char c : line) {
            characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
        }
        EXPECT_LE(characters, 40u) << line;
        EXPECT_FALSE(line.empty());
        start = end + 1;
    }
    EXPECT_NE(wrapped.find('\n'), std::string::npos);
}

} // namespace
} // namespace kr
