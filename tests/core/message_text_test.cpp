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
        // Characters that show nothing, or move the text around them, are named.
        {"\xef\xbb\xbf"
         "2024-01-05",
         "\\uFEFF2024-01-05"}, // a second byte-order mark
        {"a\xe2\x80\x8b"
         "b",
         "a\\u200Bb"},                                              // zero-width space
        {"x\xe2\x80\x8fy", "x\\u200Fy"},                            // right-to-left mark
        {"one\xe2\x80\xa8two\xe2\x80\xa9", "one\\u2028two\\u2029"}, // line, paragraph
        {"\xe2\x80\xae"
         "evil",
         "\\u202Eevil"}, // right-to-left override
        {"\xe2\x81\xa0\xe2\x81\xa4\xe2\x81\xa6\xe2\x81\xa9",
         "\\u2060\\u2064\\u2066\\u2069"}, // word joiner, isolates
        // Their neighbours in the code chart are ordinary characters and stay.
        {"\xe2\x80\x8a\xe2\x80\x90\xe2\x80\xaf\xe2\x81\xa5\xef\xbb\xbe",
         "\xe2\x80\x8a\xe2\x80\x90\xe2\x80\xaf\xe2\x81\xa5\xef\xbb\xbe"},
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

TEST(MessageText, AnotherProgramsMessageIsEscapedAndCutWithoutQuotes) {
    struct Case {
        std::string in;
        std::size_t limit;
        std::string out;
    };
    const Case cases[] = {
        {"database is locked", 200, "database is locked"},
        {"malformed database schema (t\n\x1b[32mok)", 200,
         "malformed database schema (t\\n\\x1B[32mok)"},
        {std::string(300, 'n'), 200, std::string(200, 'n') + "... (200 of 300 bytes shown)"},
        {"\x1b\x1b\x1b", 2, "\\x1B\\x1B... (2 of 3 bytes shown)"},
        {"abc", 3, "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        EXPECT_EQ(EscapeForMessage(c.in, c.limit), c.out);
    }
}

} // namespace
} // namespace kr
