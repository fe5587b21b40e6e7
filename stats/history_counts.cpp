// The one pass over a range of draws (see history_counts.h).
#include "stats/history_counts.h"

#include <algorithm>
#include <bit>

namespace kr::stats {
namespace {

constexpr int Choose2(int m) {
    return m * (m - 1) / 2;
}
constexpr int Choose3(int m) {
    return m * (m - 1) * (m - 2) / 6;
}

// Lexicographic ranks by counting what comes before. Pairs before (a, b): those whose first
// number is below a, C(38, 2) - C(39 - a, 2) (all pairs less those taken from a..38), then
// (a, a+1) .. (a, b-1). Triples before (a, b, c): those with a first number below a,
// C(38, 3) - C(39 - a, 3), then those (a, b', c') with b' < b, C(38 - a, 2) - C(39 - b, 2),
// then (a, b, b+1) .. (a, b, c-1).
constexpr int PairRank(int a, int b) {
    return Choose2(kNumbers) - Choose2(39 - a) + (b - a - 1);
}
constexpr int TripleRank(int a, int b, int c) {
    return Choose3(kNumbers) - Choose3(39 - a) + Choose2(38 - a) - Choose2(39 - b) + (c - b - 1);
}
static_assert(PairRank(1, 2) == 0 && PairRank(37, 38) == kPairs - 1);
static_assert(TripleRank(1, 2, 3) == 0 && TripleRank(36, 37, 38) == kTriples - 1);

// rowOfPair[a][b] = PairRank(a, b) and rowOfTriple[a][b] = TripleRank(a, b, 0): the counting
// loop adds c to the second, as the rank grows by one with c.
struct RankTables {
    std::array<std::array<std::int16_t, 39>, 39> pair{};
    std::array<std::array<std::int16_t, 39>, 39> triple{};
    std::array<std::array<std::uint8_t, 2>, kPairs> pairAt{};
    std::array<std::array<std::uint8_t, 3>, kTriples> tripleAt{};
};

constexpr RankTables MakeRankTables() {
    RankTables t;
    for (int a = 1; a <= kNumbers; ++a) {
        for (int b = a + 1; b <= kNumbers; ++b) {
            t.pair[a][b] = static_cast<std::int16_t>(PairRank(a, b));
            t.pairAt[PairRank(a, b)] = {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b)};
            t.triple[a][b] = static_cast<std::int16_t>(TripleRank(a, b, b + 1) - (b + 1));
            for (int c = b + 1; c <= kNumbers; ++c) {
                t.tripleAt[TripleRank(a, b, c)] = {static_cast<std::uint8_t>(a),
                                                   static_cast<std::uint8_t>(b),
                                                   static_cast<std::uint8_t>(c)};
            }
        }
    }
    return t;
}

constexpr RankTables kRanks = MakeRankTables();

// The five numbers of a record in ascending order (insertion sort: at most 10 swaps).
std::array<int, kPerDraw> Sorted(const DrawRecord& record) {
    std::array<int, kPerDraw> v{};
    for (int i = 0; i < kPerDraw; ++i) {
        int x = record.numbers[static_cast<std::size_t>(i)];
        int j = i;
        for (; j > 0 && v[static_cast<std::size_t>(j - 1)] > x; --j) {
            v[static_cast<std::size_t>(j)] = v[static_cast<std::size_t>(j - 1)];
        }
        v[static_cast<std::size_t>(j)] = x;
    }
    return v;
}

} // namespace

int PairIndex(int a, int b) {
    return PairRank(a, b);
}

int TripleIndex(int a, int b, int c) {
    return TripleRank(a, b, c);
}

std::array<int, 2> PairAt(int index) {
    const auto& p = kRanks.pairAt[static_cast<std::size_t>(index)];
    return {p[0], p[1]};
}

std::array<int, 3> TripleAt(int index) {
    const auto& t = kRanks.tripleAt[static_cast<std::size_t>(index)];
    return {t[0], t[1], t[2]};
}

HistoryCounts CountHistory(std::span<const DrawRecord> range) {
    HistoryCounts counts;
    CountHistory(range, counts);
    return counts;
}

void CountHistory(std::span<const DrawRecord> range, HistoryCounts& out) {
    const int n = static_cast<int>(range.size());
    out.draws = n;
    out.count.fill(0);
    out.lastSeen.fill(-1);
    out.longestGap.fill(-1);
    out.repeats.fill(0);
    // A skip lies between two positions of the range, so it is at most n - 2.
    out.skips.assign(static_cast<std::size_t>(std::max(n - 1, 1)), 0);
    out.pairs.assign(kPairs, 0);
    out.triples.assign(kTriples, 0);

    std::uint64_t previous = 0; // bit x set: number x was in the draw before
    for (int i = 0; i < n; ++i) {
        const std::array<int, kPerDraw> v = Sorted(range[static_cast<std::size_t>(i)]);
        std::uint64_t mask = 0;
        for (const int x : v) {
            const auto ux = static_cast<std::size_t>(x);
            mask |= std::uint64_t{1} << x;
            const int last = out.lastSeen[ux];
            if (last >= 0) {
                const int skip = i - last - 1;
                ++out.skips[static_cast<std::size_t>(skip)];
                out.longestGap[ux] = std::max(out.longestGap[ux], skip);
            }
            out.lastSeen[ux] = i;
            ++out.count[ux];
        }
        if (i > 0) {
            ++out.repeats[static_cast<std::size_t>(std::popcount(mask & previous))];
        }
        previous = mask;

        for (std::size_t a = 0; a < kPerDraw; ++a) {
            const auto& pairRow = kRanks.pair[static_cast<std::size_t>(v[a])];
            const auto va = static_cast<std::size_t>(v[a]);
            for (std::size_t b = a + 1; b < kPerDraw; ++b) {
                const auto vb = static_cast<std::size_t>(v[b]);
                ++out.pairs[static_cast<std::size_t>(pairRow[vb])];
                const int tripleRow = kRanks.triple[va][vb];
                for (std::size_t c = b + 1; c < kPerDraw; ++c) {
                    ++out.triples[static_cast<std::size_t>(tripleRow + v[c])];
                }
            }
        }
    }
}

} // namespace kr::stats
