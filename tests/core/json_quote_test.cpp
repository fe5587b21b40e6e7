// JSON string literals: quotes, backslashes and the bytes outside printable ASCII escaped,
// everything else kept as it is.
#include "core/json_quote.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace kr {
namespace {

struct QuoteCase {
    // Becomes the test's name suffix through the lambda below, so it must be unique and free of
    // spaces and punctuation.
    const char* name;
    // A view carries its length, so a case can hold a NUL byte.
    std::string_view text;
    const char* quoted;
};

class Quote : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(Quote, EscapesOnlyWhatJsonNeeds) {
    EXPECT_EQ(JsonQuote(GetParam().text), GetParam().quoted);
}

// The length is given because a view made from the pointer alone would end at the NUL, leaving
// just "a".
constexpr std::string_view kNul("a\0b", 3);

INSTANTIATE_TEST_SUITE_P(
    Cases, Quote,
    ::testing::Values(QuoteCase{"Empty", "", R"("")"},
                      QuoteCase{"SpacesKept", "  two  spaces ", R"("  two  spaces ")"},
                      QuoteCase{"QuoteAndBackslash", R"(say "hi" \ )", R"("say \"hi\" \\ ")"},
                      QuoteCase{"ControlBytes", "\t\n\x1f", R"("\u0009\u000a\u001f")"},
                      QuoteCase{"NulInside", kNul, R"("a\u0000b")"},
                      QuoteCase{"DeleteAndLatin1", "\x7f\xe9", R"("\u007f\u00e9")"},
                      QuoteCase{"PrintableEdges", " ~", R"(" ~")"}),
    [](const ::testing::TestParamInfo<QuoteCase>& p) { return std::string(p.param.name); });

TEST(QuoteUtf8, KeepsUtf8AndEscapesTheRestAsJsonQuote) {
    EXPECT_EQ(JsonQuoteUtf8("17\u201336"), "\"17\u201336\"");    // the en dash's bytes kept
    EXPECT_EQ(JsonQuoteUtf8("\xe2\x80\x93"), "\"\xe2\x80\x93\"");
    // Plain ASCII control bytes and DEL are still escaped in the UTF-8 variant.
    EXPECT_EQ(JsonQuoteUtf8("say \"hi\" \\\t\x7f"), R"("say \"hi\" \\\u0009\u007f")");
    // JsonQuote works byte by byte, so one en dash becomes three escapes.
    EXPECT_EQ(JsonQuote("\xe2\x80\x93"), R"("\u00e2\u0080\u0093")"); // Latin-1 as before
}

} // namespace
} // namespace kr
