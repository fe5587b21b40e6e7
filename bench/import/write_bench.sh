#!/usr/bin/env bash
# The cost of writing an import, against the tool a user would otherwise pick: the same file
# of 50,000 new draws (a header and "YYYY-MM-DD,n1,..,n5" lines from kr_results_file) goes
#   - through `kestrana import FILE --data NEW` (the history of 374 draws, the 50,000 new
#     ones and a change-log row for each, written in one transaction into a new draw file),
#   - and through `sqlite3 NEW "CREATE TABLE draws(...)" ".import --csv --skip 1 FILE draws"`,
#     which writes the rows alone: no change log, no checks.
# Each is run RUNS times into a fresh file, alternating, and the median wall time of each is
# shown with their ratio. Given a second kestrana (a build of an earlier commit, say), it is
# run the same way in the same run, into a fresh file of its own. With COUNT_INSTRUCTIONS=1
# each is also run once under callgrind, and its instruction count (which holds still where
# the wall times of a shared machine do not) is shown beside its time. No display is needed.
#
#   bench/import/write_bench.sh [BUILD_DIR] [OTHER_KESTRANA] [RUNS]
#
# BUILD_DIR defaults to build/default (its kestrana and bench/kr_results_file), RUNS to 7.
set -euo pipefail
cd "$(dirname "$0")/../.."

build=${1:-build/default}
other=${2:-}
runs=${3:-7}
program=$build/hosts/qt/kestrana
generator=$build/bench/kr_results_file
for exe in "$program" "$generator" ${other:+"$other"}; do
    [ -x "$exe" ] || { echo "write_bench: build $exe first" >&2; exit 1; }
done
command -v sqlite3 >/dev/null || { echo "write_bench: the sqlite3 shell is not installed" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$generator" 50000 "$work/50000.csv"

# Runs the command after $1 into the fresh file $work/new.sqlite3 and appends its wall time
# in milliseconds to $1; any failure ends the benchmark.
timed() {
    local into=$1 t0 t1
    shift
    rm -f "$work/new.sqlite3"
    t0=$(date +%s%N)
    if ! env -u DISPLAY -u WAYLAND_DISPLAY "$@" >"$work/out.txt" 2>"$work/err.txt"; then
        echo "write_bench: $* failed" >&2
        cat "$work/out.txt" "$work/err.txt" >&2
        exit 1
    fi
    t1=$(date +%s%N)
    echo "$(((t1 - t0) / 1000)) " | awk '{ printf "%.1f\n", $1 / 1000 }' >>"$into"
}

ours() { timed "$1" "$2" import "$work/50000.csv" --data "$work/new.sqlite3"; }
shell() {
    timed "$1" sqlite3 "$work/new.sqlite3" \
        "CREATE TABLE draws(date TEXT,n1 INTEGER,n2 INTEGER,n3 INTEGER,n4 INTEGER,n5 INTEGER)" \
        ".import --csv --skip 1 $work/50000.csv draws"
}

median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One unmeasured round warms the file cache and the programs' pages.
ours /dev/null "$program"
shell /dev/null
[ -z "$other" ] || ours /dev/null "$other"
for _ in $(seq "$runs"); do
    ours "$work/ours" "$program"
    [ "$(sqlite3 "$work/new.sqlite3" 'SELECT count(*) FROM draws; SELECT count(*) FROM changes' | tr '\n' ' ')" = "50374 50000 " ] ||
        { echo "write_bench: the draw file does not hold 50,374 draws and 50,000 log rows" >&2; exit 1; }
    shell "$work/shell"
    [ "$(sqlite3 "$work/new.sqlite3" 'SELECT count(*) FROM draws')" = 50000 ] ||
        { echo "write_bench: sqlite3 .import did not write 50,000 rows" >&2; exit 1; }
    [ -z "$other" ] || ours "$work/other" "$other"
done

# The instructions of one run of the command after $1 under callgrind, into $1.
instructions() {
    local into=$1
    shift
    rm -f "$work/new.sqlite3"
    env -u DISPLAY -u WAYLAND_DISPLAY valgrind --tool=callgrind --callgrind-out-file=/dev/null \
        "$@" 2>&1 >/dev/null | awk '/Collected :/ { print $NF }' >"$into"
}
counted=${COUNT_INSTRUCTIONS:-0}
if [ "$counted" = 1 ]; then
    command -v valgrind >/dev/null || { echo "write_bench: valgrind is not installed" >&2; exit 1; }
    instructions "$work/shell.ir" sqlite3 "$work/new.sqlite3" \
        "CREATE TABLE draws(date TEXT,n1 INTEGER,n2 INTEGER,n3 INTEGER,n4 INTEGER,n5 INTEGER)" \
        ".import --csv --skip 1 $work/50000.csv draws"
    instructions "$work/ours.ir" "$program" import "$work/50000.csv" --data "$work/new.sqlite3"
    [ -z "$other" ] || instructions "$work/other.ir" "$other" import "$work/50000.csv" --data "$work/new.sqlite3"
fi

base=$(median "$work/shell")
echo "50,000 new draws into a fresh file, median of $runs runs each (wall ms)"
# A row: its name, the file of its times and the name of its instruction count.
row() {
    local ms ir=""
    ms=$(median "$2")
    printf '%-44s %9s %7s' "$1" "$ms" "$(awk -v a="$ms" -v b="$base" 'BEGIN { printf "%.2fx", a / b }')"
    if [ "$counted" = 1 ]; then
        ir=$(cat "$work/$3.ir")
        printf ' %15s %7s' "$ir" "$(awk -v a="$ir" -v b="$(cat "$work/shell.ir")" 'BEGIN { printf "%.2fx", a / b }')"
    fi
    echo
}
printf '%-44s %9s %7s' "" "wall ms" "ratio"
[ "$counted" != 1 ] || printf ' %15s %7s' "instructions" "ratio"
echo
row "sqlite3 .import --csv (no log, no checks)" "$work/shell" shell
row "kestrana import ($program)" "$work/ours" ours
[ -z "$other" ] || row "kestrana import ($other)" "$work/other" other
