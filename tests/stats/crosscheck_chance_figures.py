#!/usr/bin/env python3
"""Recomputes stats/chance_figures.h independently with SciPy and by enumeration.

Runs the dump program (its path is the one argument) and checks what it prints: the binomial
bands against scipy.stats.binom's quantiles, the slope's and the correlation's spread by
chance against every outcome of small spans enumerated with their chances, and the expected
skip tables against every sequence of draws of short histories, counted by the table's own
rule, with the total of a long history against the count of gaps it must hold. Exits 77,
CTest's skip code, when NumPy or SciPy is missing, 1 on any disagreement, 0 when all agree.
"""
import itertools
import json
import math
import subprocess
import sys

try:
    import numpy as np
    from scipy import stats
except ImportError as missing:
    print(f"skipped: {missing}")
    sys.exit(77)

faults = []


def close(what, got, want, rel=1e-9, absolute=1e-15):
    if not math.isclose(got, want, rel_tol=rel, abs_tol=absolute):
        faults.append(f"{what}: {got!r} against {want!r}")


def check_bands(bands):
    for trials, chance, tail, lo, hi in bands:
        if trials == 0:
            want = (0, 0)
        else:
            want = (int(stats.binom.ppf(tail, trials, chance)),
                    int(stats.binom.ppf(1 - tail, trials, chance)))
        if (lo, hi) != want:
            faults.append(f"band of Bin({trials}, {chance}) at {tail}: {(lo, hi)} against {want}")


def fit(flags):
    """Slope and correlation of flags against the positions 1..n, by numpy."""
    n = len(flags)
    x = np.arange(1, n + 1, dtype=float)
    h = np.asarray(flags, dtype=float)
    sxy = np.sum((x - x.mean()) * (h - h.mean()))
    sxx = np.sum((x - x.mean()) ** 2)
    syy = np.sum((h - h.mean()) ** 2)
    return sxy / sxx, (sxy / math.sqrt(sxx * syy) if syy > 0 else None)


def check_spreads(spreads, p):
    for n, slope_sd, corr_sd, r2 in spreads:
        if n <= 12:  # every outcome of n coins, with its chance
            var = 0.0
            for flags in itertools.product((0, 1), repeat=n):
                k = sum(flags)
                slope, _ = fit(flags)
                var += p ** k * (1 - p) ** (n - k) * slope * slope
            close(f"slope deviation, n = {n}", slope_sd, math.sqrt(var))
            for k in range(1, n):  # every arrangement of k hits is equally likely
                rs = [fit([1 if i in c else 0 for i in range(n)])[1]
                      for c in itertools.combinations(range(n), k)]
                close(f"E r^2, n = {n}, {k} hits", r2, sum(r * r for r in rs) / len(rs))
                close(f"E r, n = {n}, {k} hits", 0.0, sum(rs) / len(rs), absolute=1e-12)
        x = np.arange(1, n + 1, dtype=float)
        close(f"slope deviation formula, n = {n}", slope_sd,
              math.sqrt(p * (1 - p) / np.sum((x - x.mean()) ** 2)))
        close(f"correlation deviation, n = {n}", corr_sd, math.sqrt(r2))


def skip_table(flags, span):
    """The Skipping Habit Table's rule, over the coins of one number."""
    held = len(flags)
    last = held - 1
    cells = [0] * 100
    prev = 0
    for i, f in enumerate(flags):
        if f:
            gap = i - prev
            prev = i + 1
            if i > last - span:
                cells[min(gap, 99)] += 1
    if prev <= last:
        cells[min(last + 1 - prev, 99)] += 1
    return cells


def check_skips(skips):
    for case in skips:
        held, span, p, got = case["held"], case["span"], case["p"], case["cells"]
        what = f"skip table of {held} draws, span {span}, p {p}"
        if held <= 16:
            want = [0.0] * 100
            for flags in itertools.product((0, 1), repeat=held):
                k = sum(flags)
                chance = p ** k * (1 - p) ** (held - k)
                for g, c in enumerate(skip_table(flags, span)):
                    want[g] += chance * c
            for g in range(100):
                close(f"{what}, cell {g}", got[g], want[g])
        # Every appearance within the span ends one counted gap, and so does the current run
        # when the newest draw lacks the number.
        close(f"{what}, total", math.fsum(got), min(span, held) * p + (1 - p))


def main():
    got = json.loads(subprocess.run([sys.argv[1]], check=True, capture_output=True,
                                    text=True).stdout)
    check_bands(got["bands"])
    check_spreads(got["spreads"], 5 / 38)
    check_skips(got["skips"])
    if faults:
        print("\n".join(faults))
        return 1
    print(f"chance figures agree: {len(got['bands'])} bands, {len(got['spreads'])} spreads, "
          f"{len(got['skips'])} skip tables")
    return 0


if __name__ == "__main__":
    sys.exit(main())
