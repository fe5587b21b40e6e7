// The simulation's random numbers, written out so that a seed gives the same stream on every
// platform: SplitMix64 (Steele, Lea and Flood) to spread a seed into a state, xoshiro256**
// (Blackman and Vigna) for the stream, integer ranges by rejection, and five distinct numbers
// of 38 by a partial Fisher-Yates shuffle. No std:: distribution is used: the standard leaves
// their output to the library.
#pragma once

#include "core/draw_store.h"

#include <array>
#include <cstdint>

namespace kr::stats {

// SplitMix64: a 64-bit counter stepped by the golden-ratio increment, each value mixed by
// two xor-shift-multiplies. Used only to derive seeds, as its authors advise.
class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t state_;
};

// xoshiro256**: 256 bits of state, period 2^256 - 1.
class Xoshiro256 {
public:
    // The state from four SplitMix64 values of `seed` (never all zero: SplitMix64's mixing is
    // a bijection of distinct counter values, so at most one of the four is 0).
    explicit Xoshiro256(std::uint64_t seed) {
        SplitMix64 spread(seed);
        for (auto& word : s_) {
            word = spread.Next();
        }
    }
    explicit Xoshiro256(const std::array<std::uint64_t, 4>& state) : s_(state) {}

    std::uint64_t Next() {
        const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = Rotl(s_[3], 45);
        return result;
    }

private:
    static constexpr std::uint64_t Rotl(std::uint64_t x, int k) {
        return (x << k) | (x >> (64 - k));
    }
    std::array<std::uint64_t, 4> s_{};
};

// A uniform integer in 0..bound-1 (bound >= 1) from 64-bit words of `source`. x mod bound is
// uniform over the 2^64 - t words x >= t, t = 2^64 mod bound, as they make a whole number of
// runs through 0..bound-1; words below t are drawn again (for bound = 38, a chance of 2^-60).
template <typename Source>
std::uint32_t UniformBelow(Source& source, std::uint32_t bound) {
    const std::uint64_t b = bound;
    const std::uint64_t t = (0 - b) % b; // (2^64 - b) mod b = 2^64 mod b
    for (;;) {
        const std::uint64_t x = source.Next();
        if (x >= t) {
            return static_cast<std::uint32_t>(x % b);
        }
    }
}

// Five distinct numbers of 1..38, each five-number set equally likely: a partial Fisher-Yates
// shuffle of `deck`, which holds 1..38 in some order and stays a permutation of them. Each of
// the five places takes a uniform pick of the numbers not yet placed, whatever the deck's
// order, so the deck need not be reset between draws.
template <typename Source>
DrawRecord DrawFive(Source& source, std::array<std::uint8_t, kHighestNumber>& deck) {
    DrawRecord record;
    for (std::uint32_t i = 0; i < kNumbersPerDraw; ++i) {
        const std::uint32_t j = i + UniformBelow(source, kHighestNumber - i);
        const std::uint8_t picked = deck[j];
        deck[j] = deck[i];
        deck[i] = picked;
        record.numbers[i] = picked;
    }
    return record;
}

} // namespace kr::stats
