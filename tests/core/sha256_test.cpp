// SHA-256 against the FIPS 180-2 example messages (NIST), and messages whose padding falls
// at each edge of a block, checked against coreutils' sha256sum.
#include "core/sha256.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace kr {
namespace {

struct Vector {
    const char* name;
    std::string message;
    const char* digest;
};

const Vector kVectors[] = {
    // FIPS 180-2, appendix B, and the NIST example of 896 bits.
    {"Empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"Abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"TwoBlocks448Bits", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    {"Message896Bits",
     "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlm"
     "nopqrsmnopqrstnopqrstu",
     "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
    // The length fits after the 1 bit up to 55 bytes; from 56 it needs one more block.
    {"A55", std::string(55, 'a'),
     "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
    {"A56", std::string(56, 'a'),
     "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
    {"A63", std::string(63, 'a'),
     "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34"},
    {"A64", std::string(64, 'a'),
     "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
    {"A65", std::string(65, 'a'),
     "635361c48bb9eab14198e76ea8ab7f1a41685d6ad62aa9146d301d4f17eb0ae0"},
    {"A119", std::string(119, 'a'),
     "31eba51c313a5c08226adf18d4a359cfdfd8d2e816b13f4af952f7ea6584dcfb"},
};

class Sha256Vectors : public ::testing::TestWithParam<Vector> {};

TEST_P(Sha256Vectors, AtOnce) {
    EXPECT_EQ(Sha256Hex(ComputeSha256(GetParam().message)), GetParam().digest);
}

// The same message cut into pieces of every size from 1 to 70 bytes.
TEST_P(Sha256Vectors, InPieces) {
    const std::string& message = GetParam().message;
    for (std::size_t piece = 1; piece <= 70; ++piece) {
        Sha256 sha;
        for (std::size_t at = 0; at < message.size(); at += piece) {
            sha.Update(std::string_view(message).substr(at, piece));
        }
        EXPECT_EQ(Sha256Hex(sha.Finish()), GetParam().digest) << "pieces of " << piece;
    }
}

INSTANTIATE_TEST_SUITE_P(Nist, Sha256Vectors, ::testing::ValuesIn(kVectors),
                         [](const ::testing::TestParamInfo<Vector>& p) { return p.param.name; });

// FIPS 180-2's third example: one million times 'a', at once and in uneven pieces.
TEST(Sha256, OneMillionA) {
    const char* const digest = "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0";
    EXPECT_EQ(Sha256Hex(ComputeSha256(std::string(1000000, 'a'))), digest);
    Sha256 sha;
    std::size_t left = 1000000;
    for (std::size_t piece = 1; left > 0; piece = piece * 7 % 1013 + 1) {
        const std::size_t n = std::min(piece, left);
        sha.Update(std::string(n, 'a'));
        left -= n;
    }
    EXPECT_EQ(Sha256Hex(sha.Finish()), digest);
}

} // namespace
} // namespace kr
