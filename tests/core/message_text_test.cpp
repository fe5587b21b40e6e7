// Echoed input in messages: escaped control characters, a readable length.
#include "core/message_text.h"

#include <gtest/gtest.h>

namespace kr {
namespace {

TEST(MessageText, ControlCharactersAreEscapedAndTextStays) {
    struct Case {
        std::string in;
        const char* out;
    };
    const Case cases[] = {
        {"button 1001", "button 1001"},
        {"a\tb\r\n", "a\\tb\\r\\n"},
        {"back\\slash", "back\\\\slash"},
        {"\x1b[2J\x1b]0;title\x07", "\\x1B[2J\\x1B]0;title\\x07"}, // terminal escapes
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"del\x7f", "del\\x7F"},
        {"Gr\xc3\xbc\xc3\x9f \xe2\x82\xac \xf0\x9f\x8e\xb2",
         "Gr\xc3\xbc\xc3\x9f \xe2\x82\xac \xf0\x9f\x8e\xb2"},
        {"\xc2\x9b"
         "31m",
         "\\xC2\\x9B31m"}, // the C1 control CSI, UTF-8 encoded
        {"\x9b"
         "31m",
         "\\x9B31m"},                                 // and as a raw byte
        {"\xc3", "\\xC3"},                            // a cut sequence
        {"\xc0\xaf", "\\xC0\\xAF"},                   // an overlong '/'
        {"\xed\xa0\x80", "\\xED\\xA0\\x80"},          // a surrogate
        {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"}, // above U+10FFFF
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        EXPECT_EQ(EscapeForMessage(c.in), c.out);
        EXPECT_EQ(QuoteForMessage(c.in), std::string("'") + c.out + "'");
    }
}

TEST(MessageText, ALongEchoIsCutToEightyCharactersWithANote) {
    const std::string line(1 << 20, 'a');
    EXPECT_EQ(QuoteForMessage(line),
              "'" + std::string(80, 'a') + "...' (80 of 1048576 bytes shown)");
    EXPECT_EQ(QuoteForMessage(std::string(80, 'b')), "'" + std::string(80, 'b') + "'");
    // The limit counts characters, so a cut never splits one; escapes do not shorten it.
    std::string wide;
    for (int i = 0; i < 100; ++i) {
        wide += "\xe2\x82\xac";
    }
    std::string euros;
    for (int i = 0; i < 80; ++i) {
        euros += "\xe2\x82\xac";
    }
    EXPECT_EQ(QuoteForMessage(wide), "'" + euros + "...' (240 of 300 bytes shown)");
    EXPECT_EQ(QuoteForMessage(std::string(100, '\x1b'), 2),
              "'\\x1B\\x1B...' (2 of 100 bytes shown)");
}

} // namespace
} // namespace kr
