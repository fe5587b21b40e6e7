#!/usr/bin/env bash
# Start-up benchmark of the real window: over repeated runs in one invocation, the time from
# process start to the first painted main window and the peak memory (VmHWM), for `kestrana`
# and for a bare Qt window of the same size (kr_bare_window, bare_window.cpp beside this
# script), on a virtual X server. Prints the medians and the ratios program / bare window.
#
#   bench/startup/startup_bench.sh [--data FILE|full] [--other KESTRANA] [BUILD_DIR] [RUNS]
#
# --data FILE starts kestrana on that draw file (`kestrana --data FILE`, which it only
# reads); --data full makes one first, the fullest the history can be (51,200 draws: the
# shipped 374 and 50,826 generated ones imported with `kestrana import`, as
# bench/import/import_bench.sh does). Without it kestrana runs on its shipped history.
# --other KESTRANA runs a second build of the program (an earlier commit's, say) the same
# way, interleaved, and shows it in a row of its own.
# BUILD_DIR defaults to build/default, RUNS to 15. Both programs report their first paint
# themselves (KESTRANA_EXIT_AFTER_FIRST_PAINT=1): one line with CLOCK_REALTIME at the first
# paint of the client area and the peak resident size; the time is taken against the clock
# read just before the process is started. Needs Xvfb.
set -euo pipefail
cd "$(dirname "$0")/../.."

data=
other=
while [ $# -gt 0 ]; do
    case $1 in
    --data) data=${2:?--data needs a file}; shift 2 ;;
    --other) other=${2:?--other needs a program}; shift 2 ;;
    *) break ;;
    esac
done
build=${1:-build/default}
runs=${2:-15}
program=$build/hosts/qt/kestrana
bare=$build/hosts/qt/kr_bare_window
for exe in "$program" "$bare" ${other:+"$other"}; do
    [ -x "$exe" ] || { echo "startup_bench: build $exe first" >&2; exit 1; }
done
command -v Xvfb >/dev/null || { echo "startup_bench: Xvfb is not installed" >&2; exit 1; }

n=120
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
work=$(mktemp -d)
Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done

if [ "$data" = full ]; then
    generator=$build/bench/kr_results_file
    [ -x "$generator" ] || { echo "startup_bench: build $generator first" >&2; exit 1; }
    "$generator" 50826 "$work/50826.csv"
    data=$work/full.sqlite3
    env -u DISPLAY "$program" import "$work/50826.csv" --data "$data" >/dev/null
fi
dataArgs=()
if [ -n "$data" ]; then
    [ -f "$data" ] || { echo "startup_bench: no draw file $data" >&2; exit 1; }
    dataArgs=(--data "$data")
fi
export DISPLAY=":$n" XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORM=xcb KESTRANA_EXIT_AFTER_FIRST_PAINT=1

# Runs one program once (with the arguments after $2); appends "milliseconds kilobytes" to
# the file $2.
measure() {
    local exe=$1 into=$2 t0 line ns kb
    shift 2
    t0=$(date +%s%N)
    line=$(timeout 30 "$exe" "$@" 2>&1 >/dev/null | grep '^first-paint ' || true)
    [ -n "$line" ] || { echo "startup_bench: $exe reported no first paint" >&2; exit 1; }
    ns=${line#*realtime_ns=}; ns=${ns%% *}
    kb=${line#*vmhwm_kb=}
    awk -v a="$t0" -v b="$ns" -v kb="$kb" 'BEGIN { printf "%.3f %d\n", (b - a) / 1e6, kb }' >>"$into"
}

measure "$program" /dev/null "${dataArgs[@]}" # warm the file cache once for each, unmeasured
measure "$bare" /dev/null
[ -z "$other" ] || measure "$other" /dev/null "${dataArgs[@]}"
for _ in $(seq "$runs"); do # interleaved, so drifts of the machine hit all alike
    measure "$program" "$work/program" "${dataArgs[@]}"
    measure "$bare" "$work/bare"
    [ -z "$other" ] || measure "$other" "$work/other" "${dataArgs[@]}"
done

median() { sort -n -k"$2" "$1" | awk -v k="$2" '{ v[NR] = $k } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
pt=$(median "$work/program" 1); pm=$(median "$work/program" 2)
bt=$(median "$work/bare" 1); bm=$(median "$work/bare" 2)
echo "runs: $runs each, window 638 x 440 client area on Xvfb"
if [ -n "$data" ]; then
    echo "kestrana on ${data#"$work/"} ($(sqlite3 -readonly "$data" 'SELECT count(*) FROM draws' 2>/dev/null || echo '?') draws)"
else
    echo "kestrana on its shipped history (374 draws)"
fi
printf '%-14s %14s %16s %8s %8s\n' "" "first paint ms" "peak memory kB" "ratio" "ratio"
printf '%-14s %14.1f %16d\n' "bare window" "$bt" "$bm"
# A row of kestrana: its name, its medians and their ratios to the bare window's.
row() {
    awk -v name="$1" -v t="$2" -v m="$3" -v bt="$bt" -v bm="$bm" \
        'BEGIN { printf "%-14s %14.1f %16d %7.2fx %7.2fx\n", name, t, m, t / bt, m / bm }'
}
row kestrana "$pt" "$pm"
if [ -n "$other" ]; then
    row other "$(median "$work/other" 1)" "$(median "$work/other" 2)"
    echo "other: $other"
fi
