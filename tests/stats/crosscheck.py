#!/usr/bin/env python3
"""The figures of `kestrana stats --json` against an independent computation with NumPy and SciPy.

    crosscheck.py KESTRANA WORKDIR [RESULTS_GENERATOR]

Writes the history with `kestrana export history --csv`, runs `kestrana stats` on several ranges
(the whole history, the newest 30 and 10 draws, two dates, a ticket), and, with the benchmarks'
generator of results files, on the longest history too (51,200 draws), and works every figure out
again from the history's CSV: the counts and their binomial p's, bands and adjustments, the
uniformity, gap and repeat tests, the pairs and triples, the shape of the draws and the ticket.
Exits 0 when all agree, 1 with a line per difference, and 77 (the test's skip code) when NumPy or
SciPy is missing.
"""

import csv
import itertools
import json
import math
import os
import subprocess
import sys

try:
    import numpy as np
    from scipy import stats as st
except ImportError as missing:  # the test is skipped, never passed
    print(f"skipped: {missing}")
    sys.exit(77)

N, K = 38, 5
P = K / N
FAULTS = []


def close(what, ours, theirs, rtol=1e-9, atol=1e-12):
    """Two figures agree: equal (both None or NaN alike) or within the tolerances."""
    if ours is None or theirs is None or (isinstance(theirs, float) and math.isnan(theirs)):
        if not (ours is None and (theirs is None or math.isnan(theirs))):
            FAULTS.append(f"{what}: kestrana {ours!r}, scipy {theirs!r}")
        return
    if isinstance(theirs, (list, tuple)):
        if len(ours) != len(theirs):
            FAULTS.append(f"{what}: kestrana {ours!r}, scipy {theirs!r}")
            return
        for i, (a, b) in enumerate(zip(ours, theirs)):
            close(f"{what}[{i}]", a, b, rtol, atol)
        return
    if not math.isclose(float(ours), float(theirs), rel_tol=rtol, abs_tol=atol):
        FAULTS.append(f"{what}: kestrana {ours!r}, scipy {theirs!r}")


def holm(p):
    """Holm's step-down adjustment; None (a test not made) stays None and is not counted."""
    made = [(v, i) for i, v in enumerate(p) if v is not None]
    made.sort()
    m, out, running = len(made), list(p), 0.0
    for j, (v, i) in enumerate(made):
        running = max(running, min(1.0, (m - j) * v))
        out[i] = running
    return out


def bh(p):
    """Benjamini-Hochberg's step-up q-values."""
    order = np.argsort(np.asarray(p), kind="stable")
    m = len(p)
    q = np.empty(m)
    running = 1.0
    for rank in range(m, 0, -1):
        i = order[rank - 1]
        running = min(running, min(1.0, m * p[i] / rank))
        q[i] = running
    return q


def binom_two_sided(c, n):
    lower = st.binom.cdf(c, n, P)
    upper = st.binom.sf(c - 1, n, P)
    return min(1.0, 2.0 * min(lower, upper))


def check(report, draws, first_index, ticket=None):
    n = len(draws)
    close("range.draws", report["range"]["draws"], n)
    close("range.first.index", report["range"]["first"]["index"], first_index)
    close("range.last.index", report["range"]["last"]["index"], first_index + n - 1)
    table = np.zeros((n, N + 1), dtype=bool)
    for t, d in enumerate(draws):
        table[t, d] = True
    counts = table.sum(axis=0)

    # Numbers.
    e = n * P
    sd = math.sqrt(n * P * (1 - P))
    ps = [binom_two_sided(int(counts[x]), n) for x in range(1, N + 1)]
    ps_holm, ps_bh = holm(ps), bh(ps)
    band = [int(st.binom.ppf(0.025, n, P)), int(st.binom.ppf(0.975, n, P))]
    band_all = [int(st.binom.ppf(0.025 / 38, n, P)), int(st.binom.ppf(1 - 0.025 / 38, n, P))]
    for x in range(1, N + 1):
        f = report["numbers"][x - 1]
        where = np.flatnonzero(table[:, x])
        close(f"number {x} count", f["count"], int(counts[x]))
        close(f"number {x} expected", f["expected"], e)
        close(f"number {x} z", f["z"], (counts[x] - e) / sd)
        close(f"number {x} p", f["p"], ps[x - 1])
        close(f"number {x} pHolm", f["pHolm"], ps_holm[x - 1])
        close(f"number {x} qBH", f["qBH"], ps_bh[x - 1])
        close(f"number {x} band95", f["band95"], band)
        close(f"number {x} bandAll95", f["bandAll95"], band_all)
        gap = n if len(where) == 0 else n - 1 - int(where[-1])
        close(f"number {x} currentGap", f["currentGap"], gap)
        close(f"number {x} currentGapTail", f["currentGapTail"], (1 - P) ** gap)
        longest = int(np.max(np.diff(where)) - 1) if len(where) >= 2 else None
        close(f"number {x} longestGap", f["longestGap"], longest)
        if f.get("absent", False) != (len(where) == 0):
            FAULTS.append(f"number {x} absent: kestrana {f.get('absent')!r}")

    # Uniformity: X^2 * 37/33 against chi-squared(37).
    x2 = float(np.sum((counts[1:] - e) ** 2 / e))
    u = report["uniformity"]
    close("uniformity.chi2", u["chi2"], x2)
    close("uniformity.chi2Corrected", u["chi2Corrected"], x2 * 37 / 33)
    close("uniformity.df", u["df"], 37)
    close("uniformity.p", u["p"], st.chi2.sf(x2 * 37 / 33, 37))

    # Gaps: pooled skips, bins 0..G-1 and G+, G the largest with every bin expecting 5 or more.
    skips = np.zeros(max(n - 1, 1), dtype=np.int64)
    for x in range(1, N + 1):
        for s in np.diff(np.flatnonzero(table[:, x])) - 1:
            skips[s] += 1
    expected = np.array([38 * (n - g - 1) * P * P * (1 - P) ** g for g in range(n - 1)])
    G = 0
    for g in range(1, n - 1):
        if expected[g - 1] >= 5 and expected[g:].sum() >= 5:
            G = g
        else:
            break
    gaps = report["gaps"]
    if G == 0:
        close("gaps.bins", len(gaps["bins"]), 0)
        close("gaps.chi2", gaps["chi2"], None)
        close("gaps.p", gaps["p"], None)
    else:
        observed = list(skips[:G]) + [int(skips[G:].sum())]
        wanted = list(expected[:G]) + [float(expected[G:].sum())]
        close("gaps.df", gaps["df"], G)
        close("gaps.bins.count", len(gaps["bins"]), G + 1)
        close("gaps.observed", [b["observed"] for b in gaps["bins"]], observed)
        close("gaps.expected", [b["expected"] for b in gaps["bins"]], wanted)
        if gaps["bins"][-1]["skip"] != f"{G}+":
            FAULTS.append(f"gaps: last bin {gaps['bins'][-1]['skip']!r}, scipy '{G}+'")
        chi2 = float(np.sum((np.array(observed) - np.array(wanted)) ** 2 / np.array(wanted)))
        close("gaps.chi2", gaps["chi2"], chi2)
        close("gaps.p", gaps["p"], st.chi2.sf(chi2, G))

    # Pairs and triples: Bin(n, C(36,3)/C(38,5)) and Bin(n, C(35,2)/C(38,5)).
    for name, size, chance in (("pairs", 2, math.comb(36, 3) / math.comb(38, 5)),
                               ("triples", 3, math.comb(35, 2) / math.comb(38, 5))):
        combos = list(itertools.combinations(range(1, N + 1), size))
        index = {c: i for i, c in enumerate(combos)}
        c = np.zeros(len(combos), dtype=np.int64)
        for d in draws:
            for combo in itertools.combinations(sorted(d), size):
                c[index[combo]] += 1
        p = st.binom.sf(c - 1, n, chance)
        q = bh(list(p))
        figures = report[name]
        close(f"{name}.expected", figures["expected"], n * chance)
        close(f"{name}.neverDrawn", figures["neverDrawn"], int(np.sum(c == 0)))
        top = sorted(range(len(combos)), key=lambda i: (-c[i], combos[i]))[:20]
        close(f"{name}.top.count", len(figures["top"]), len(top))
        for row, i in zip(figures["top"], top):
            close(f"{name} {combos[i]} numbers", row["numbers"], list(combos[i]))
            close(f"{name} {combos[i]} count", row["count"], int(c[i]))
            close(f"{name} {combos[i]} p", row["p"], float(p[i]))
            close(f"{name} {combos[i]} qBH", row["qBH"], float(q[i]))

    # Repeats from the draw before: hypergeometric r of 5 from the previous 5 and 33 others.
    r = [len(set(draws[t]) & set(draws[t - 1])) for t in range(1, n)]
    hist = np.bincount(r, minlength=6)
    expected_r = [(n - 1) * st.hypergeom.pmf(k, 38, 5, 5) for k in range(6)]
    rep = report["repeats"]
    close("repeats.observed", [b["observed"] for b in rep["bins"]], [int(v) for v in hist])
    close("repeats.expected", [b["expected"] for b in rep["bins"]], expected_r)
    if n >= 2:
        o4 = list(hist[:3]) + [int(hist[3:].sum())]
        e4 = expected_r[:3] + [sum(expected_r[3:])]
        chi2 = sum((a - b) ** 2 / b for a, b in zip(o4, e4))
        close("repeats.chi2", rep["chi2"], chi2)
        close("repeats.p", rep["p"], st.chi2.sf(chi2, 3))

    # Shape: sums, odd numbers, consecutive numbers.
    sums = np.array([sum(d) for d in draws], dtype=float)
    close("sums.mean", report["sums"]["mean"], float(sums.mean()))
    close("sums.sd", report["sums"]["sd"], float(sums.std(ddof=1)) if n >= 2 else None)
    close("sums.expectedMean", report["sums"]["expectedMean"], 97.5)
    # Var of a sum of 5 drawn without replacement from 1..38: 5 (38^2 - 1)/12 (33/37).
    close("sums.expectedSd", report["sums"]["expectedSd"], math.sqrt(5 * (38**2 - 1) / 12 * 33 / 37))
    odd = np.bincount([sum(v % 2 for v in d) for d in draws], minlength=6)
    close("odd.observed", [b["observed"] for b in report["odd"]["bins"]], [int(v) for v in odd])
    close("odd.expected", [b["expected"] for b in report["odd"]["bins"]],
          [n * st.hypergeom.pmf(j, 38, 19, 5) for j in range(6)])
    consecutive = sum(any(b - a == 1 for a, b in zip(sorted(d), sorted(d)[1:])) for d in draws)
    close("consecutive.observed", report["consecutive"]["observed"], consecutive)
    close("consecutive.expected", report["consecutive"]["expected"],
          n * (1 - math.comb(34, 5) / math.comb(38, 5)))

    # The ticket.
    if ticket is None:
        if report["ticket"] is not None:
            FAULTS.append("ticket: not null without a ticket")
    else:
        matches = [len(set(d) & set(ticket)) for d in draws]
        hist = np.bincount(matches, minlength=6)
        t = report["ticket"]
        close("ticket.numbers", t["numbers"], sorted(ticket))
        close("ticket.observed", [b["observed"] for b in t["bins"]], [int(v) for v in hist])
        close("ticket.expected", [b["expected"] for b in t["bins"]],
              [n * st.hypergeom.pmf(j, 38, 5, 5) for j in range(6)])
        listed = [(first_index + i, m) for i, m in enumerate(matches) if m >= 3]
        close("ticket.draws", [[d["index"], d["matches"]] for d in t["draws"]],
              [list(v) for v in listed])

    # The back-test's draws (those with 200 draws before them) and its expected hits T m 5/38.
    tested = sum(1 for t in range(first_index, first_index + n) if t >= 200)
    b = report["backtest"]
    close("backtest.draws", b["draws"], tested)
    for side in ("cold", "hot"):
        close(f"backtest.{side}.expected", b[side]["expected"], tested * b["picks"] * 5 / 38)
        if tested == 0:
            close(f"backtest.{side}.p", b[side]["p"], None)

    # The tests without simulation, and Holm across those made.
    tests = {row["name"]: row for row in report["tests"]}
    names = ["uniformity", "gaps", "repeats", "largestCount", "leastCount", "largestPair",
             "largestTriple", "backtestCold", "backtestHot"]
    if [row["name"] for row in report["tests"]] != names:
        FAULTS.append(f"tests: names {[row['name'] for row in report['tests']]}")
    ps = [tests[name]["p"] for name in names]
    close("tests.uniformity", ps[0], report["uniformity"]["p"])
    close("tests.gaps", ps[1], report["gaps"]["p"])
    close("tests.repeats", ps[2], report["repeats"]["p"])
    close("tests.backtest", ps[7:], [b["cold"]["p"], b["hot"]["p"]])
    close("tests.pHolm", [tests[name]["pHolm"] for name in names], holm(ps))


def read_history(exe, data, work):
    history_csv = os.path.join(work, "history.csv")
    subprocess.run([exe, "export", "history", "--csv", history_csv, "--data", data], check=True)
    with open(history_csv, newline="") as f:
        rows = [r for r in csv.reader(line for line in f if not line.startswith("#"))][1:]
    return [[int(v) for v in r[2:7]] for r in rows], [r[1] for r in rows]


def run_cases(exe, data, work, cases, history):
    for options, first, end, ticket in cases:
        out = os.path.join(work, "stats.json")
        subprocess.run([exe, "stats", "--simulations", "0", "--json", out, "--data", data] + options,
                       check=True, stdout=subprocess.DEVNULL)
        with open(out) as f:
            report = json.load(f)
        before = len(FAULTS)
        check(report, history[first:end], first, ticket)
        print(f"{len(history)} draws, {' '.join(options) or 'whole history'}: "
              f"{len(FAULTS) - before} differences")


def main():
    if len(sys.argv) not in (3, 4):
        print(__doc__)
        return 2
    exe, work = sys.argv[1], sys.argv[2]
    os.makedirs(work, exist_ok=True)
    data = os.path.join(work, "no-draw-file.sqlite3")  # never made: the shipped history
    if os.path.exists(data):
        os.remove(data)
    history, dates = read_history(exe, data, work)
    run_cases(exe, data, work, [
        ([], 0, len(history), None),
        (["--last", "30"], len(history) - 30, len(history), None),
        (["--span", "5"], len(history) - 10, len(history), None),
        (["--from", dates[100], "--to", dates[199]], 100, 200, None),
        (["--ticket", "36 6 24 25 26"], 0, len(history), [6, 24, 25, 26, 36]),
    ], history)
    if os.path.exists(data):
        FAULTS.append("a draw file was made")

    if len(sys.argv) == 4:  # the longest history: the shipped draws and 50,826 generated ones
        results = os.path.join(work, "generated.csv")
        full = os.path.join(work, "full.sqlite3")
        if os.path.exists(full):
            os.remove(full)
        subprocess.run([sys.argv[3], "50826", results], check=True)
        subprocess.run([exe, "import", results, "--data", full], check=True,
                       stdout=subprocess.DEVNULL)
        history, _ = read_history(exe, full, work)
        run_cases(exe, full, work, [(["--ticket", "1 2 3 4 5"], 0, len(history), [1, 2, 3, 4, 5])],
                  history)

    for fault in FAULTS:
        print(fault)
    return 1 if FAULTS else 0


if __name__ == "__main__":
    sys.exit(main())
