#!/usr/bin/env python3
"""Recomputes the statistics kernels' figures independently with NumPy and SciPy.

Runs the dump program (its path is the one argument), which prints what the C++ kernels give
for the shipped history, and computes the same figures here from the draws alone: the
uniformity, gap and repeat tests from their formulas and scipy.stats, the eight simulated
statistics from a transcription of the simulation's stream, the 'OVERDUE' back-test from the
chart's rating rule and the summed-hits tail by numpy convolution of scipy's hypergeometric
(scipy's normal beyond 5,000 draws). Exits 77, CTest's skip code, when NumPy or SciPy is
missing, 1 on any disagreement, 0 when everything agrees.
"""
import json
import math
import subprocess
import sys
from fractions import Fraction

try:
    import numpy as np
    from scipy import stats
except ImportError as missing:
    print(f"skipped: {missing}")
    sys.exit(77)

N, K = 38, 5
P = K / N
faults = []


def close(what, got, want, rel=1e-10, absolute=1e-300):
    if want is None or got is None:
        if got is not want:
            faults.append(f"{what}: {got} against {want}")
        return
    if not math.isclose(got, want, rel_tol=rel, abs_tol=absolute):
        faults.append(f"{what}: {got!r} against {want!r}")


def same(what, got, want):
    if got != want:
        faults.append(f"{what}: {got!r} against {want!r}")


# --- the figures of one range ------------------------------------------------------------


def counts_of(draws):
    c = np.zeros(N + 1, dtype=np.int64)
    for d in draws:
        for x in d:
            c[x] += 1
    return c


def positions(draws):
    at = {x: [] for x in range(1, N + 1)}
    for i, d in enumerate(draws):
        for x in d:
            at[x].append(i)
    return at


def skips_of(draws):
    at = positions(draws)
    skips = []
    for x in range(1, N + 1):
        skips += [b - a - 1 for a, b in zip(at[x], at[x][1:])]
    return skips, at


def gap_bins(n):
    """G and the expected counts, from the definition: the largest G with every bin >= 5."""
    if n < 2:
        return 0, []
    e = [38 * (n - g - 1) * P * P * (1 - P) ** g for g in range(n - 1)]
    best = 0
    for G in range(1, n - 1):
        if all(v >= 5 for v in e[:G]) and math.fsum(e[G:]) >= 5:
            best = G
    if best == 0:
        return 0, []
    return best, e[:best] + [math.fsum(e[best:])]


def repeats_of(draws):
    r = [0] * 6
    for a, b in zip(draws, draws[1:]):
        r[len(set(a) & set(b))] += 1
    return r


def statistics_of(draws):
    """largestCount, leastCount, chi2, longestGap, gapChi2, largestPair, largestTriple,
    repeatChi2, from their definitions."""
    n = len(draws)
    c = counts_of(draws)[1:]
    # X^2 as an exact fraction, so that equal values compare equal.
    chi2 = sum(Fraction(int(38 * x - 5 * n) ** 2, 190 * n) for x in c) if n else None
    skips, at = skips_of(draws)
    longest = max([max([b - a - 1 for a, b in zip(v, v[1:])], default=-1)
                   for v in at.values()])
    G, expected = gap_bins(n)
    gap = None
    if G:
        observed = [sum(1 for s in skips if s == g) for g in range(G)]
        observed.append(sum(1 for s in skips if s >= G))
        gap = sum((o - e) ** 2 / e for o, e in zip(observed, expected))
    onehot = np.zeros((n, N), dtype=np.int64)
    for i, d in enumerate(draws):
        onehot[i, [x - 1 for x in d]] = 1
    pairs = onehot.T @ onehot
    np.fill_diagonal(pairs, 0)
    triples = {}
    for d in draws:
        s = sorted(d)
        for i in range(5):
            for j in range(i + 1, 5):
                for k in range(j + 1, 5):
                    key = (s[i], s[j], s[k])
                    triples[key] = triples.get(key, 0) + 1
    rep = None
    if n >= 2:
        r = repeats_of(draws)
        h = stats.hypergeom(38, 5, 5)
        chance = [h.pmf(k) for k in range(4)] + [h.pmf(3) + h.pmf(4) + h.pmf(5)]
        obs = [r[0], r[1], r[2], r[3] + r[4] + r[5]]
        exp = [(n - 1) * chance[0], (n - 1) * chance[1], (n - 1) * chance[2],
               (n - 1) * (1 - chance[0] - chance[1] - chance[2])]
        rep = sum((o - e) ** 2 / e for o, e in zip(obs, exp))
    return [int(c.max()), int(c.min()), chi2, longest, gap, int(pairs.max()),
            max(triples.values()), rep]


def check_range(draws_all, got):
    name = got["name"]
    draws = draws_all[got["first"]:got["end"]]
    n = len(draws)
    c = counts_of(draws)[1:]
    e = n * P
    chi2 = float(np.sum((c - e) ** 2 / e))
    close(f"{name} uniformity chi2", got["uniformity"]["chi2"], chi2, 1e-12)
    close(f"{name} uniformity scaled", got["uniformity"]["chi2Corrected"], chi2 * 37 / 33, 1e-12)
    same(f"{name} uniformity df", got["uniformity"]["df"], 37)
    close(f"{name} uniformity p", got["uniformity"]["p"], stats.chi2.sf(chi2 * 37 / 33, 37), 1e-9)

    G, expected = gap_bins(n)
    skips, _ = skips_of(draws)
    gaps = got["gaps"]
    same(f"{name} gap G", gaps["df"], G)
    same(f"{name} gap bins", len(gaps["bins"]), G + 1 if G else 0)
    if G:
        observed = [sum(1 for s in skips if s == g) for g in range(G)]
        observed.append(sum(1 for s in skips if s >= G))
        for b, (label, o, x) in enumerate(gaps["bins"]):
            same(f"{name} gap bin {b} label", label, f"{b}+" if b == G else str(b))
            same(f"{name} gap bin {b} observed", o, observed[b])
            close(f"{name} gap bin {b} expected", x, expected[b], 1e-11)
        g2 = sum((o - x) ** 2 / x for o, x in zip(observed, expected))
        close(f"{name} gap chi2", gaps["chi2"], g2, 1e-11)
        close(f"{name} gap p", gaps["p"], stats.chi2.sf(g2, G), 1e-9)
    else:
        same(f"{name} gap chi2", gaps["chi2"], None)
        same(f"{name} gap p", gaps["p"], None)

    r = repeats_of(draws)
    h = stats.hypergeom(38, 5, 5)
    for k, (o, x) in enumerate(got["repeats"]["bins"]):
        same(f"{name} repeats {k} observed", o, r[k])
        close(f"{name} repeats {k} expected", x, max(n - 1, 0) * h.pmf(k), 1e-12)
    if n >= 2:
        obs = [r[0], r[1], r[2], r[3] + r[4] + r[5]]
        exp = [(n - 1) * h.pmf(0), (n - 1) * h.pmf(1), (n - 1) * h.pmf(2), (n - 1) * h.sf(2)]
        rep = sum((o - x) ** 2 / x for o, x in zip(obs, exp))
        close(f"{name} repeat chi2", got["repeats"]["chi2"], rep, 1e-11)
        close(f"{name} repeat p", got["repeats"]["p"], stats.chi2.sf(rep, 3), 1e-9)

    mine = statistics_of(draws)
    for i, (g, w) in enumerate(zip(got["statistics"], mine)):
        close(f"{name} statistic {i}", g, None if w is None else float(w), 1e-11)

    for b in got["backtest"]:
        check_backtest(name, draws_all, got["first"], got["end"], b)


# --- the 'OVERDUE' back-test -----------------------------------------------------------------

BLOCKS = [(1, 100, 100), (101, 150, 50), (151, 175, 25), (176, 190, 12), (191, 200, 10)]


def ratings_before(draws_all, t):
    """The chart's ratings from the 200 draws before t, in its own order of operations:
    for block k, rating -= k * (count / divisor - 1/195)."""
    recent = draws_all[t - 200:t]  # slot s is recent[s - 1]
    b = 1.0 / 195.0
    ratings = [0.0] * (N + 1)
    for k, (lo, hi, divisor) in enumerate(BLOCKS, start=1):
        count = [0] * (N + 1)
        for s in range(lo, hi + 1):
            for x in recent[s - 1]:
                count[x] += 1
        for x in range(1, N + 1):
            ratings[x] = ratings[x] - k * (count[x] / float(divisor) - b)
    return ratings


def tail(draws, m, hits):
    if draws == 0:
        return None
    hyper = stats.hypergeom(38, m, 5)
    pmf = np.array([hyper.pmf(j) for j in range(min(m, 5) + 1)])
    if draws > 5000:
        mean = draws * 5 * m / 38
        var = draws * 5 * (m / 38) * (1 - m / 38) * (33 / 37)
        return float(stats.norm.sf(hits - 0.5, loc=mean, scale=math.sqrt(var)))
    total = np.array([1.0])
    for _ in range(draws):
        total = np.convolve(total, pmf)
    return float(min(1.0, math.fsum(total[hits:]))) if hits < len(total) else 0.0


def check_backtest(name, draws_all, first, end, got):
    m = got["picks"]
    cold_hits = hot_hits = tested = 0
    for t in range(max(first, 200), end):
        r = ratings_before(draws_all, t)
        order = list(range(1, N + 1))
        cold = sorted(order, key=lambda x: (-r[x], x))[:m]
        hot = sorted(order, key=lambda x: (r[x], x))[:m]
        cold_hits += len(set(cold) & set(draws_all[t]))
        hot_hits += len(set(hot) & set(draws_all[t]))
        tested += 1
    what = f"{name} back-test m={m}"
    same(f"{what} draws", got["draws"], tested)
    same(f"{what} cold hits", got["coldHits"], cold_hits)
    same(f"{what} hot hits", got["hotHits"], hot_hits)
    close(f"{what} expected", got["expected"], tested * m * 5 / 38, 1e-12)
    close(f"{what} cold p", got["coldP"], tail(tested, m, cold_hits), 1e-9)
    close(f"{what} hot p", got["hotP"], tail(tested, m, hot_hits), 1e-9)


# --- the simulation's stream ------------------------------------------------------------

MASK = (1 << 64) - 1


class SplitMix64:
    def __init__(self, seed):
        self.state = seed & MASK

    def next(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & MASK
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK
        return z ^ (z >> 31)


class Xoshiro256:
    def __init__(self, seed):
        spread = SplitMix64(seed)
        self.s = [spread.next() for _ in range(4)]

    def next(self):
        s = self.s
        rotl = lambda x, k: ((x << k) | (x >> (64 - k))) & MASK
        result = (rotl((s[1] * 5) & MASK, 7) * 9) & MASK
        t = (s[1] << 17) & MASK
        s[2] ^= s[0]
        s[3] ^= s[1]
        s[1] ^= s[2]
        s[0] ^= s[3]
        s[2] ^= t
        s[3] = rotl(s[3], 45)
        return result


def simulated_history(seed, h, n):
    key = SplitMix64(seed).next()
    stream = Xoshiro256(key ^ ((h * 0xD1B54A32D192ED03) & MASK))
    deck = list(range(1, N + 1))
    out = []
    for _ in range(n):
        draw = []
        for i in range(5):
            bound = N - i
            reject = (1 << 64) % bound
            while True:
                x = stream.next()
                if x >= reject:
                    break
            j = i + x % bound
            deck[i], deck[j] = deck[j], deck[i]
            draw.append(deck[i])
        out.append(draw)
    return out


def quantile(sorted_values, a):
    """The smallest value whose share of values at or below it reaches a (an exact fraction:
    the 5 % of the definition is 1/20, not the double nearest 0.05)."""
    m = len(sorted_values)
    for i, v in enumerate(sorted_values):
        if Fraction(i + 1, m) >= a:
            return v
    return sorted_values[-1]


def check_simulation(draws_all, got):
    seed, m = got["seed"], got["histories"]
    observed = statistics_of(draws_all)
    simulated = [statistics_of(simulated_history(seed, h, len(draws_all))) for h in range(m)]
    for i, st in enumerate(got["statistics"]):
        name = st["name"]
        values = sorted(s[i] for s in simulated)
        close(f"simulation {name} observed", st["observed"], float(observed[i]), 1e-11)
        for key, a in (("median", Fraction(1, 2)), ("p05", Fraction(1, 20)),
                       ("p95", Fraction(19, 20))):
            close(f"simulation {name} {key}", st[key], float(quantile(values, a)), 1e-11)
        if name == "leastCount":
            extreme = sum(1 for v in values if v <= observed[i])
        else:
            extreme = sum(1 for v in values if v >= observed[i])
        close(f"simulation {name} p", st["p"], (1 + extreme) / (m + 1), 1e-15)
        width = st["binWidth"]
        counts = [c for _, c in st["histogram"]]
        same(f"simulation {name} histogram total", sum(counts), m)
        for value, count in st["histogram"]:
            inside = sum(1 for v in values if value <= float(v) < value + width)
            same(f"simulation {name} bin {value}", count, inside)


def main():
    if len(sys.argv) != 2:
        print("usage: crosscheck_kernels.py <dump program>")
        return 2
    got = json.loads(subprocess.run([sys.argv[1]], check=True, capture_output=True,
                                    text=True).stdout)
    draws = got["draws"]
    for r in got["ranges"]:
        check_range(draws, r)
    check_simulation(draws, got["simulation"])
    for draws_t, m, hits, p, normal in got["tails"]:
        same(f"tail T={draws_t} m={m} normal", normal, draws_t > 5000)
        close(f"tail T={draws_t} m={m} hits={hits}", p, tail(draws_t, m, hits), 1e-9)
    for f in faults:
        print(f)
    checked = len(got["ranges"])
    if faults:
        print(f"{len(faults)} disagreement(s)")
        return 1
    print(f"kernels agree with SciPy: {checked} ranges, the simulation, {len(got['tails'])} tails")
    return 0


if __name__ == "__main__":
    sys.exit(main())
