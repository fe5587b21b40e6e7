#!/usr/bin/env bash
# Whole-process benchmark of `kestrana import --dry-run` on hostile results files, each of
# which must be refused (exit status 1, nothing written): wall time and peak memory (maximum
# resident set, from /usr/bin/time -v) of one run per file, beside the file's size.
#   repeats   10^6 lines of one date (every line after the first names the first)
#   gaps      600,000 lines, each a draw after a missing one (every other generated draw)
#   faults    10^6 lines of a day that is not a draw day and a number outside 1..38
#   quotes    10^6 lines with a quote inside an unquoted field
#   short     10^6 lines of a date and one number
#   commas    one line of 31 MiB of commas after a sound first line
# Given a second program (a build of an earlier commit, say), the same files go through it
# too and the table shows both, side by side, from the same run. A run that takes longer
# than LIMIT seconds (default 120) is stopped and shown as "> LIMIT".
#
#   bench/import/hostile_bench.sh [BUILD_DIR] [OTHER_KESTRANA]
#
# BUILD_DIR defaults to build/default (its kestrana and bench/kr_results_file). No display
# is needed.
set -euo pipefail
cd "$(dirname "$0")/../.."

build=${1:-build/default}
other=${2:-}
limit=${LIMIT:-120}
program=$build/hosts/qt/kestrana
generator=$build/bench/kr_results_file
for exe in "$program" "$generator" ${other:+"$other"}; do
    [ -x "$exe" ] || { echo "hostile_bench: build $exe first" >&2; exit 1; }
done
[ -x /usr/bin/time ] || { echo "hostile_bench: /usr/bin/time (GNU time) is not installed" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# $1 written $2 times, a line each.
repeat() { awk -v line="$1" -v n="$2" 'BEGIN { for (i = 0; i < n; i++) print line }'; }

repeat '1997-02-28,1,2,3,4,5' 1000000 >"$work/repeats.csv"
"$generator" 1200000 "$work/generated.csv"
awk 'NR > 1 && NR % 2 == 1' "$work/generated.csv" >"$work/gaps.csv"
rm "$work/generated.csv"
repeat '1997-02-27,1,2,3,4,99' 1000000 >"$work/faults.csv"
repeat '1997-02-28,1,2"3,4,5,6' 1000000 >"$work/quotes.csv"
repeat '1997-02-28,1' 1000000 >"$work/short.csv"
{ echo '1997-02-28,1,2,3,4,5'; head -c $((31 * 1024 * 1024)) /dev/zero | tr '\0' ','; } >"$work/commas.csv"

# One dry-run import of file $2 by program $1: writes "seconds kilobytes" to $work/result,
# or "> LIMIT -" for a run stopped at the limit. Exit status 1 is required otherwise.
measure() {
    local exe=$1 file=$2 status t0 t1
    status=0
    t0=$(date +%s%N)
    env -u DISPLAY -u WAYLAND_DISPLAY /usr/bin/time -v -o "$work/time.txt" \
        timeout "$limit" "$exe" import "$file" --dry-run --data "$work/none.sqlite3" \
        >"$work/out.txt" 2>"$work/err.txt" || status=$?
    t1=$(date +%s%N)
    if [ "$status" = 124 ]; then
        echo ">$limit -" >"$work/result"
        return
    fi
    if [ "$status" != 1 ] || [ -e "$work/none.sqlite3" ]; then
        echo "hostile_bench: $exe on $file exited $status (or wrote a file), expected 1" >&2
        head -c 2000 "$work/out.txt" "$work/err.txt" >&2
        exit 1
    fi
    awk -F': ' -v ns=$((t1 - t0)) '/Maximum resident set size/ { m = $2 }
                                   END { printf "%.2f %d\n", ns / 1e9, m }' "$work/time.txt" >"$work/result"
}

if [ -n "$other" ]; then
    printf '%-8s %9s %8s | %9s %12s | %9s %12s\n' "" "" "" "this" "" "other" ""
    printf '%-8s %9s %8s | %9s %12s | %9s %12s\n' file lines MiB "wall s" "peak RSS kB" "wall s" "peak RSS kB"
else
    printf '%-8s %9s %8s | %9s %12s\n' file lines MiB "wall s" "peak RSS kB"
fi
for name in repeats gaps faults quotes short commas; do
    file=$work/$name.csv
    lines=$(wc -l <"$file")
    mib=$(awk -v b="$(stat -c %s "$file")" 'BEGIN { printf "%.1f", b / 1048576 }')
    measure "$program" "$file"
    read -r t m <"$work/result"
    if [ -n "$other" ]; then
        measure "$other" "$file"
        read -r ot om <"$work/result"
        printf '%-8s %9d %8s | %9s %12s | %9s %12s\n' "$name" "$lines" "$mib" "$t" "$m" "$ot" "$om"
    else
        printf '%-8s %9d %8s | %9s %12s\n' "$name" "$lines" "$mib" "$t" "$m"
    fi
done
