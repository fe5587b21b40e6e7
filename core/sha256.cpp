// SHA-256 as FIPS 180-4 sections 4.1.2, 4.2.2, 5.1.1, 5.3.3 and 6.2.2 describe it, in that
// notation: message schedule W, working variables a..h, round constants K.
#include "core/sha256.h"

#include <bit>

namespace kr {

namespace {

// The first 32 bits of the fractional parts of the cube roots of the first 64 primes.
constexpr std::array<std::uint32_t, 64> kRoundConstants = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// The first 32 bits of the fractional parts of the square roots of the first 8 primes.
constexpr std::array<std::uint32_t, 8> kInitialHash = {
    0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

constexpr std::uint32_t Rotr(std::uint32_t x, int n) {
    return std::rotr(x, n);
}

} // namespace

// Finish does not restore this starting state, so each message needs a new object.
Sha256::Sha256() : state_(kInitialHash) {}

// Mixes one block into state_. The pointer must give 64 readable bytes; the callers pass block_
// once it is full.
void Sha256::Compress(const std::uint8_t* block) {
    std::array<std::uint32_t, 64> w{};
    // Each byte is widened to 32 unsigned bits before its shift, as it would otherwise be promoted
    // to signed int. Bytes 61 62 63 80 become the word 0x61626380.
    for (std::size_t t = 0; t < 16; ++t) { // big-endian words
        w[t] = static_cast<std::uint32_t>(block[4 * t]) << 24 |
               static_cast<std::uint32_t>(block[4 * t + 1]) << 16 |
               static_cast<std::uint32_t>(block[4 * t + 2]) << 8 |
               static_cast<std::uint32_t>(block[4 * t + 3]);
    }
    // Each later word depends only on earlier ones: t = 16 reads words 0, 1, 9 and 14. The last
    // term of s0 and s1 is a plain shift, not a rotation, and the sums wrap modulo 2^32 as the
    // algorithm requires.
    for (std::size_t t = 16; t < 64; ++t) {
        const std::uint32_t s0 = Rotr(w[t - 15], 7) ^ Rotr(w[t - 15], 18) ^ (w[t - 15] >> 3);
        const std::uint32_t s1 = Rotr(w[t - 2], 17) ^ Rotr(w[t - 2], 19) ^ (w[t - 2] >> 10);
        w[t] = w[t - 16] + s0 + w[t - 7] + s1;
    }
    std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
    std::uint32_t e = state_[4], f = state_[5], g = state_[6], h = state_[7];
    for (std::size_t t = 0; t < 64; ++t) {
        const std::uint32_t sum1 = Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25);
        const std::uint32_t choose = (e & f) ^ (~e & g);
        const std::uint32_t t1 = h + sum1 + choose + kRoundConstants[t] + w[t];
        const std::uint32_t sum0 = Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22);
        const std::uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
        const std::uint32_t t2 = sum0 + majority;
        // The variables move from h down to a so that each takes its neighbour's old value. Both
        // t1 and t2 must be complete before this point, since they read the values overwritten
        // here.
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    // Adding to the old state, rather than replacing it, chains this block to all blocks before
    // it.
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
    state_[4] += e;
    state_[5] += f;
    state_[6] += g;
    state_[7] += h;
}

// Splitting a message over several calls gives the same digest, because a partial block waits in
// block_. On return filled_ is below 64, which leaves Finish room for its marker byte.
void Sha256::Update(std::string_view bytes) {
    length_ += bytes.size();
    for (const char c : bytes) {
        block_[filled_++] = static_cast<std::uint8_t>(c);
        if (filled_ == block_.size()) {
            Compress(block_.data());
            filled_ = 0;
        }
    }
}

Sha256Digest Sha256::Finish() {
    // Padding: a 1 bit, zeros up to 56 bytes into a block, the message length in bits as a
    // big-endian 64-bit number.
    const std::uint64_t bits = length_ * 8;
    block_[filled_++] = 0x80;
    // The length needs the last 8 bytes of a block. A tail of 55 bytes reaches 56 with the marker
    // and still fits; a tail of 56 reaches 57, so this block is zero-filled and compressed and the
    // length goes into another one.
    if (filled_ > 56) {
        while (filled_ < 64) {
            block_[filled_++] = 0;
        }
        Compress(block_.data());
        filled_ = 0;
    }
    while (filled_ < 56) {
        block_[filled_++] = 0;
    }
    // Fills bytes 56 to 63, highest byte first. A three-byte message has 24 bits, so seven zero
    // bytes are followed by 0x18.
    for (int i = 7; i >= 0; --i) {
        block_[filled_++] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
    Compress(block_.data());
    filled_ = 0;

    Sha256Digest digest{};
    // Writes each state word highest byte first, with shifts of 24, 16, 8 and 0, whatever the
    // machine's byte order: 0x6a09e667 gives 6a, 09, e6, 67.
    for (std::size_t i = 0; i < state_.size(); ++i) {
        for (std::size_t j = 0; j < 4; ++j) {
            digest[4 * i + j] = static_cast<std::uint8_t>(state_[i] >> (24 - 8 * j));
        }
    }
    return digest;
}

Sha256Digest ComputeSha256(std::string_view bytes) {
    Sha256 sha;
    sha.Update(bytes);
    return sha.Finish();
}

// Takes the high half of each byte first and always writes two digits, so 0x0a becomes "0a" and
// leading zeros are kept.
std::string Sha256Hex(const Sha256Digest& digest) {
    constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * digest.size());
    for (const std::uint8_t byte : digest) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0x0F];
    }
    return hex;
}

} // namespace kr
