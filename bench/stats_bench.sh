#!/usr/bin/env bash
# The speed and memory of `kestrana stats` at the longest history (51,200 draws: the shipped
# 374, then 50,826 generated ones, bench/generated_results.h), in one run:
#   - bench_stats: the report, its writers, every figure but the back-test, the pairs and
#     triples (aims: the report within 50 ms, the pairs and triples within 10 ms);
#   - the subcommand without simulated histories under /usr/bin/time -v: its wall time and
#     peak memory (aim: at most 64 MB);
#   - bench/stats_numpy.py, the same figures (all but the back-test) in NumPy and SciPy, and
#     the ratio of its time to bench_stats' Figures/51200.
#
#   bench/stats_bench.sh [BUILD_DIR]      (default build/ci; builds nothing)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/ci}
program=$build/hosts/qt/kestrana
for exe in "$program" "$build/bench/bench_stats" "$build/bench/kr_results_file"; do
    [ -x "$exe" ] || { echo "stats_bench: build $exe first" >&2; exit 1; }
done
python=/usr/bin/python3
[ -x "$python" ] || python=python3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/kr_results_file" 50826 "$work/more.csv"
env -u DISPLAY "$program" import "$work/more.csv" --data "$work/full.sqlite3" >/dev/null
env -u DISPLAY "$program" export history --csv "$work/history.csv" --data "$work/full.sqlite3"
echo "history: $(grep -vc '^#' "$work/history.csv") lines with the header"

echo
echo "== bench_stats"
"$build/bench/bench_stats" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_format=console 2>/dev/null | tee "$work/bench.txt" | grep -E '_median|^Benchmark'

echo
echo "== kestrana stats --simulations 0 on 51,200 draws (/usr/bin/time -v)"
/usr/bin/time -v env -u DISPLAY "$program" stats --simulations 0 --data "$work/full.sqlite3" \
    >"$work/report.txt" 2>"$work/time.txt"
grep -E 'Elapsed \(wall|Maximum resident' "$work/time.txt"

echo
echo "== the same figures in NumPy and SciPy"
numpy=$("$python" bench/stats_numpy.py "$work/history.csv" 5)
echo "$numpy"
ours=$(awk '$1 == "Figures/51200_median" { print $2 }' "$work/bench.txt")
theirs=$(echo "$numpy" | awk '{ print $4 }')
awk -v a="$theirs" -v b="$ours" \
    'BEGIN { printf "NumPy/SciPy %.1f ms, kestrana %.2f ms: %.0f times as long\n", a, b, a / b }'
