#!/usr/bin/env python3
"""The figures of `kestrana stats` (all but the simulation and the back-test) in NumPy and SciPy,
as a user would write them, timed: the comparison bench/stats_bench.sh makes.

    stats_numpy.py HISTORY.csv [RUNS]

HISTORY.csv is what `kestrana export history --csv` writes. Prints the draws and the median of
RUNS timings (default 5) of the computation, the file already read, in milliseconds:
    draws 51200 figures_ms 123.4
"""

import csv
import math
import statistics
import sys
import time

import numpy as np
from scipy import stats as st

N, K = 38, 5
P = K / N


def pair_table():
    """The lexicographic index of every pair (a, b), a < b, in a 39 x 39 table."""
    table = np.full((39, 39), -1, dtype=np.int64)
    i = 0
    for a in range(1, 39):
        for b in range(a + 1, 39):
            table[a, b] = i
            i += 1
    return table


def triple_table():
    table = np.full((39, 39, 39), -1, dtype=np.int64)
    i = 0
    for a in range(1, 39):
        for b in range(a + 1, 39):
            for c in range(b + 1, 39):
                table[a, b, c] = i
                i += 1
    return table


PAIRS, TRIPLES = pair_table(), triple_table()
PAIR_COLUMNS = [(i, j) for i in range(5) for j in range(i + 1, 5)]
TRIPLE_COLUMNS = [(i, j, k) for i in range(5) for j in range(i + 1, 5) for k in range(j + 1, 5)]


def bh(p):
    m = len(p)
    order = np.argsort(p, kind="stable")
    ranked = p[order] * m / np.arange(1, m + 1)
    q = np.minimum.accumulate(ranked[::-1])[::-1].clip(max=1.0)
    out = np.empty(m)
    out[order] = q
    return out


def holm(p):
    m = len(p)
    order = np.argsort(p, kind="stable")
    adjusted = np.maximum.accumulate((m - np.arange(m)) * p[order]).clip(max=1.0)
    out = np.empty(m)
    out[order] = adjusted
    return out


def figures(draws):
    n = len(draws)
    draws = np.sort(draws, axis=1)
    table = np.zeros((n, N + 1), dtype=bool)
    table[np.arange(n)[:, None], draws] = True
    counts = table.sum(axis=0)[1:]

    # Numbers: z, two-sided binomial p, Holm, BH, bands, gaps.
    e = n * P
    z = (counts - e) / math.sqrt(n * P * (1 - P))
    p = np.minimum(1.0, 2 * np.minimum(st.binom.cdf(counts, n, P), st.binom.sf(counts - 1, n, P)))
    p_holm, q_bh = holm(p), bh(p)
    bands = st.binom.ppf([0.025, 0.975, 0.025 / 38, 1 - 0.025 / 38], n, P)
    skips = np.zeros(max(n - 1, 1), dtype=np.int64)
    current, longest = np.empty(N, dtype=np.int64), np.full(N, -1)
    for x in range(1, N + 1):
        where = np.flatnonzero(table[:, x])
        current[x - 1] = n if len(where) == 0 else n - 1 - where[-1]
        if len(where) >= 2:
            gaps = np.diff(where) - 1
            skips += np.bincount(gaps, minlength=len(skips))
            longest[x - 1] = gaps.max()
    tail = (1 - P) ** current

    # Uniformity.
    x2 = ((counts - e) ** 2 / e).sum()
    uniformity_p = st.chi2.sf(x2 * 37 / 33, 37)

    # Gap test.
    g = np.arange(n - 1)
    expected = 38 * (n - g - 1) * P * P * (1 - P) ** g
    tails = np.cumsum(expected[::-1])[::-1]
    ok = (expected[:-1] >= 5) & (tails[1:] >= 5)
    G = int(np.argmin(ok)) if not ok.all() else len(ok)
    if G > 0:
        observed = np.append(skips[:G], skips[G:].sum())
        wanted = np.append(expected[:G], tails[G])
        gap_chi2 = ((observed - wanted) ** 2 / wanted).sum()
        gap_p = st.chi2.sf(gap_chi2, G)

    # Pairs and triples.
    results = []
    for columns, index, size, chance in ((PAIR_COLUMNS, PAIRS, 703, 20 / 1406),
                                         (TRIPLE_COLUMNS, TRIPLES, 8436, 60 / 50616)):
        keys = np.concatenate([index[tuple(draws[:, c] for c in cols)] for cols in columns])
        c = np.bincount(keys, minlength=size)
        p_c = st.binom.sf(c - 1, n, chance)
        top = np.lexsort((np.arange(size), -c))[:20]
        results.append((c, p_c, bh(p_c), top, int((c == 0).sum())))

    # Repeats from the draw before.
    r = (table[1:] & table[:-1]).sum(axis=1)
    hist = np.bincount(r, minlength=6)
    e_r = (n - 1) * st.hypergeom.pmf(np.arange(6), 38, 5, 5)
    o4, e4 = np.append(hist[:3], hist[3:].sum()), np.append(e_r[:3], e_r[3:].sum())
    repeat_p = st.chi2.sf(((o4 - e4) ** 2 / e4).sum(), 3)

    # Shape.
    sums = draws.sum(axis=1)
    mean, sd = sums.mean(), sums.std(ddof=1)
    odd = np.bincount((draws % 2).sum(axis=1), minlength=6)
    odd_expected = n * st.hypergeom.pmf(np.arange(6), 38, 19, 5)
    consecutive = (np.diff(draws, axis=1) == 1).any(axis=1).sum()
    return (z, p_holm, q_bh, bands, tail, longest, uniformity_p, results, repeat_p, mean, sd, odd,
            odd_expected, consecutive)


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__)
        return 2
    runs = int(sys.argv[2]) if len(sys.argv) == 3 else 5
    with open(sys.argv[1], newline="") as f:
        rows = list(csv.reader(line for line in f if not line.startswith("#")))[1:]
    draws = np.array([[int(v) for v in r[2:7]] for r in rows], dtype=np.int64)
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        figures(draws)
        times.append((time.perf_counter() - start) * 1000)
    print(f"draws {len(draws)} figures_ms {statistics.median(times):.1f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
