#!/usr/bin/env bash
# The start of the windowless runs: `kestrana --help`, `kestrana --version` and a usage error,
# each run LOOP times in a row (40 by default), against `sqlite3 -version`, the start of the
# tool a user would otherwise pick for an import. The time per run of a loop, in ms; ROUNDS
# loops of each, alternating, and the median of the rounds. Given a second kestrana (a build
# of an earlier commit, say), it is run the same way in the same run. With
# COUNT_INSTRUCTIONS=1 each `--help` is also run once under callgrind, its instruction count
# beside its time. No display is needed.
#
#   bench/startup/windowless_bench.sh [BUILD_DIR] [OTHER_KESTRANA] [ROUNDS] [LOOP]
#
# BUILD_DIR defaults to build/default, ROUNDS to 7, LOOP to 40.
set -euo pipefail
cd "$(dirname "$0")/../.."

build=${1:-build/default}
other=${2:-}
rounds=${3:-7}
loop=${4:-40}
program=$build/hosts/qt/kestrana
for exe in "$program" ${other:+"$other"}; do
    [ -x "$exe" ] || { echo "windowless_bench: build $exe first" >&2; exit 1; }
done
command -v sqlite3 >/dev/null || { echo "windowless_bench: the sqlite3 shell is not installed" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Appends to file $1 the wall ms per run of LOOP runs of the command after it (any status).
timed() {
    local into=$1 t0 t1
    shift
    t0=$(date +%s%N)
    for _ in $(seq "$loop"); do
        env -u DISPLAY -u WAYLAND_DISPLAY "$@" >/dev/null 2>&1 || true
    done
    t1=$(date +%s%N)
    awk -v ns="$((t1 - t0))" -v n="$loop" 'BEGIN { printf "%.2f\n", ns / n / 1e6 }' >>"$into"
}
median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

programs=(ours)
[ -z "$other" ] || programs+=(other)
exe_of() { if [ "$1" = ours ]; then echo "$program"; else echo "$other"; fi; }
round() {
    timed "$1.sqlite" sqlite3 -version
    for p in "${programs[@]}"; do
        timed "$1.$p.help" "$(exe_of "$p")" --help
        timed "$1.$p.version" "$(exe_of "$p")" --version
        timed "$1.$p.error" "$(exe_of "$p")" --zoom 0
    done
}
round /dev/null # unmeasured: warms the file cache and the programs' pages
for _ in $(seq "$rounds"); do
    round "$work/t"
done

counted=${COUNT_INSTRUCTIONS:-0}
instructions() {
    env -u DISPLAY -u WAYLAND_DISPLAY valgrind --tool=callgrind --callgrind-out-file=/dev/null \
        "$@" 2>&1 >/dev/null | awk '/Collected :/ { print $NF }'
}

echo "start of a windowless run, ms per run (median of $rounds rounds of $loop runs)"
printf '%-48s %9s %9s %11s' "" "--help" "--version" "usage error"
[ "$counted" != 1 ] || printf ' %16s' "--help Ir"
echo
printf '%-48s %9s %9s %11s' "sqlite3 -version" "$(median "$work/t.sqlite")" "" ""
[ "$counted" != 1 ] || printf ' %16s' "$(instructions sqlite3 -version)"
echo
for p in "${programs[@]}"; do
    exe=$(exe_of "$p")
    printf '%-48s %9s %9s %11s' "kestrana ($exe)" "$(median "$work/t.$p.help")" \
        "$(median "$work/t.$p.version")" "$(median "$work/t.$p.error")"
    [ "$counted" != 1 ] || printf ' %16s' "$(instructions "$exe" --help)"
    echo
done
