// SHA-256 (FIPS 180-4) of a byte string, for the provenance of exported files: the digest of
// the draw history a file was computed from. Ours rather than a library's because core/ links
// only the standard library and the digest is a page of code; the tests hold it to the NIST
// example vectors.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kr {

using Sha256Digest = std::array<std::uint8_t, 32>;

// Hashes a message given in any number of pieces: Update with each piece in order, then
// Finish once. The digest depends only on the concatenated bytes, not on how they were cut.
class Sha256 {
public:
    Sha256();
    void Update(std::string_view bytes);
    // The digest of everything given to Update; call it once (a new message needs a new
    // object).
    Sha256Digest Finish();

private:
    void Compress(const std::uint8_t* block);

    std::array<std::uint32_t, 8> state_;
    std::array<std::uint8_t, 64> block_{}; // the bytes of the block being filled
    std::size_t filled_ = 0;               // 0..63 bytes in block_
    std::uint64_t length_ = 0;             // message length in bytes so far
};

// The digest of `bytes` at once.
Sha256Digest ComputeSha256(std::string_view bytes);

// A digest as 64 lower-case hexadecimal digits, as sha256sum prints it.
std::string Sha256Hex(const Sha256Digest& digest);

} // namespace kr
