// Text chunks of the PNG encoder: read back by libpng (which checks their CRCs) in the order
// given, tEXt for ASCII and iTXt for any other text, the pixels as without texts, and the
// keywords the PNG standard forbids refused.
#include "platform/png_encoder.h"
#include "tests/support/png_read.h"

#include <gtest/gtest.h>
#include <string>

namespace kr::gfx {
namespace {

// Encodes one small fixed picture with and without a list of texts and compares the results. The
// texts are checked twice, by letting libpng read them back and by looking for the chunks at their
// places in the bytes. The encoding without texts serves as the reference, so the same surface has
// to give the same bytes on each run. The refusals share one table, and the bad text is put behind
// a good one.
Surface Picture() {
    Surface s(5, 3, Color{10, 20, 30});
    s.SetPixel(1, 1, Color{200, 100, 50});
    s.SetPixel(4, 2, Color{0, 255, 0});
    return s;
}

// Makes find and substr usable on the file. Building from the range keeps the zero bytes, where a
// C string would stop at the first.
std::string Bytes(const std::vector<std::uint8_t>& png) {
    return std::string(png.begin(), png.end());
}

TEST(PngTexts, ReadBackInOrderWithThePixelsUnchanged) {
    // The list includes a line break, which is allowed in a text, and a title with characters
    // outside ASCII, which needs the other chunk type.
    const std::vector<PngText> texts = {{"program", "kestrana 1.0.0"},
                                        {"history-sha256", std::string(64, 'a')},
                                        {"range", "two\nlines"},
                                        {"Title", "Fr\xc3\xa9quence \xe2\x80\xa6"}};
    const Result<std::vector<std::uint8_t>> png = EncodePng(Picture(), texts);
    ASSERT_TRUE(png.Ok()) << png.Message();
    const auto read = testing::PngTexts(Bytes(png.Value()));
    ASSERT_TRUE(read.has_value()) << "libpng refused the file";
    ASSERT_EQ(read->size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ((*read)[i].first, texts[i].keyword);
        EXPECT_EQ((*read)[i].second, texts[i].text);
    }
    const std::optional<Surface> pixels = testing::DecodePng(png.Value());
    ASSERT_TRUE(pixels.has_value());
    // Kept in a variable because both ends of the range below must come from the same surface; two
    // calls of Picture() would give pointers into two buffers.
    const Surface picture = Picture();
    EXPECT_TRUE(std::equal(picture.Data(), picture.Data() + 5 * 3 * 3, pixels->Data()));

    // The texts come right after IHDR, as tEXt for ASCII and iTXt for the UTF-8 title; the
    // chunks of the plain encoding follow unchanged.
    const std::string bytes = Bytes(png.Value());
    // The signature takes 8 bytes and IHDR 25 (length, type, 13 data bytes, CRC), so the next
    // chunk starts at 33 and its type follows the 4-byte length at 37.
    EXPECT_EQ(bytes.substr(37, 4), "tEXt");
    EXPECT_NE(bytes.find("iTXtTitle"), std::string::npos);
    const Result<std::vector<std::uint8_t>> plain = EncodePng(Picture());
    ASSERT_TRUE(plain.Ok());
    // Cutting 33 bytes drops the signature and IHDR. What is left must be the tail of the file
    // with texts, byte for byte.
    const std::string rest = Bytes(plain.Value()).substr(33);
    EXPECT_EQ(bytes.substr(bytes.size() - rest.size()), rest);
}

TEST(PngTexts, NoTextsIsThePlainEncoding) {
    const Result<std::vector<std::uint8_t>> plain = EncodePng(Picture());
    const Result<std::vector<std::uint8_t>> none = EncodePng(Picture(), {});
    ASSERT_TRUE(plain.Ok());
    ASSERT_TRUE(none.Ok());
    EXPECT_EQ(plain.Value(), none.Value());
}

// Keyword and text are std::string and not char pointers, so a NUL inside them survives.
struct BadText {
    const char* name;
    std::string keyword;
    std::string text;
};

class PngTextsRefused : public ::testing::TestWithParam<BadText> {};

TEST_P(PngTextsRefused, NamesTheKeyword) {
    // The valid text in front makes sure that later entries are checked too, not only the first.
    const std::vector<PngText> texts = {{"fine", "ok"}, {GetParam().keyword, GetParam().text}};
    const Result<std::vector<std::uint8_t>> png = EncodePng(Picture(), texts);
    ASSERT_FALSE(png.Ok());
    EXPECT_NE(png.Message().find("the PNG text '"), std::string::npos) << png.Message();
}

// A keyword has 1 to 79 characters, so 80 is just too long. Control characters are refused in the
// text as well, apart from the line break accepted above.
INSTANTIATE_TEST_SUITE_P(
    Rules, PngTextsRefused,
    ::testing::Values(BadText{"EmptyKeyword", "", "x"},
                      BadText{"TooLong", std::string(80, 'k'), "x"},
                      BadText{"LeadingSpace", " key", "x"}, BadText{"TrailingSpace", "key ", "x"},
                      BadText{"DoubleSpace", "a  b", "x"}, BadText{"ControlInKeyword", "a\tb", "x"},
                      BadText{"NulInKeyword", std::string("a\0b", 3), "x"},
                      BadText{"ControlInText", "key", "a\x1b[2Jb"},
                      BadText{"NulInText", "key", std::string("a\0b", 3)}),
    [](const ::testing::TestParamInfo<BadText>& p) { return std::string(p.param.name); });

TEST(PngTexts, TheLongestKeywordIsAllowed) {
    // The upper limit itself, next to the refused length of 80.
    const std::vector<PngText> texts = {{std::string(79, 'k'), "x"}};
    EXPECT_TRUE(EncodePng(Picture(), texts).Ok());
}

TEST(PngTexts, AnEmptySurfaceIsStillAFailure) {
    const std::vector<PngText> texts = {{"program", "x"}};
    EXPECT_FALSE(EncodePng(Surface(), texts).Ok());
}

} // namespace
} // namespace kr::gfx
