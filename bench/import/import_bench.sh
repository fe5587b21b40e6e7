#!/usr/bin/env bash
# Whole-process benchmark of `kestrana import` into a fresh store: wall time and peak memory
# (maximum resident set, from /usr/bin/time -v) of the process, median of RUNS runs each, for
#   (a) a file of 10^5 new draws after the shipped 374, which the history cannot take (the
#       ring header describes at most 51,200 draws): refused with one error, nothing written;
#   (b) the largest file that fits, 50,826 new draws: written into a fresh SQLite file that
#       then holds 51,200 draws and 50,826 log rows.
# Each run starts without a draw file; the files come from kr_results_file (same bytes every
# time). No display is needed.
#
#   bench/import/import_bench.sh [BUILD_DIR] [RUNS]
#
# BUILD_DIR defaults to build/default (its kestrana and bench/kr_results_file), RUNS to 5.
set -euo pipefail
cd "$(dirname "$0")/../.."

build=${1:-build/default}
runs=${2:-5}
program=$build/hosts/qt/kestrana
generator=$build/bench/kr_results_file
for exe in "$program" "$generator"; do
    [ -x "$exe" ] || { echo "import_bench: build $exe first" >&2; exit 1; }
done
[ -x /usr/bin/time ] || { echo "import_bench: /usr/bin/time (GNU time) is not installed" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$generator" 100000 "$work/100000.csv"
"$generator" 50826 "$work/50826.csv"

# One import of $1 into a fresh store; checks exit status $2; appends "milliseconds
# kilobytes" to $3 (the wall time from the clock around the process, which includes the start
# of /usr/bin/time itself, a millisecond or so; the peak from time -v).
measure() {
    local file=$1 expected=$2 into=$3 status t0 t1
    rm -f "$work/draws.sqlite3"
    status=0
    t0=$(date +%s%N)
    env -u DISPLAY -u WAYLAND_DISPLAY /usr/bin/time -v -o "$work/time.txt" \
        "$program" import "$file" --data "$work/draws.sqlite3" >"$work/out.txt" 2>"$work/err.txt" ||
        status=$?
    t1=$(date +%s%N)
    if [ "$status" != "$expected" ]; then
        echo "import_bench: $file exited $status, expected $expected" >&2
        cat "$work/out.txt" "$work/err.txt" >&2
        exit 1
    fi
    awk -F': ' -v ns=$((t1 - t0)) '/Maximum resident set size/ { m = $2 }
                                   END { printf "%.1f %d\n", ns / 1e6, m }' "$work/time.txt" >>"$into"
}

median() { sort -n -k"$2" "$1" | awk -v k="$2" '{ v[NR] = $k } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

measure "$work/50826.csv" 0 /dev/null # warm the file cache once, unmeasured
for _ in $(seq "$runs"); do
    measure "$work/100000.csv" 1 "$work/refused"
    [ ! -e "$work/draws.sqlite3" ] || { echo "import_bench: the refused import wrote a file" >&2; exit 1; }
    measure "$work/50826.csv" 0 "$work/written"
done
refusal=$("$program" import "$work/100000.csv" --data "$work/none.sqlite3" 2>&1 | grep -v '^kestrana: ' | head -n 2 || true)
draws=$(tail -n 1 "$work/out.txt")
size=$(stat -c %s "$work/draws.sqlite3")

echo "runs: $runs each, a fresh store every run"
printf '%-36s %10s %10s %14s\n' "" "file MiB" "wall ms" "peak RSS kB"
printf '%-36s %10.2f %10.1f %14d\n' "(a) 10^5 new draws, refused" \
    "$(awk -v b="$(stat -c %s "$work/100000.csv")" 'BEGIN { print b / 1048576 }')" \
    "$(median "$work/refused" 1)" "$(median "$work/refused" 2)"
printf '%-36s %10.2f %10.1f %14d\n' "(b) 50,826 new draws, written" \
    "$(awk -v b="$(stat -c %s "$work/50826.csv")" 'BEGIN { print b / 1048576 }')" \
    "$(median "$work/written" 1)" "$(median "$work/written" 2)"
echo "(a) said:"
echo "$refusal" | sed "s|$work/||g; s/^/    /"
echo "(b) wrote: ${draws#"$work/"}; the store is $((size / 1024)) KiB"
