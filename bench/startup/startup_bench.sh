#!/usr/bin/env bash
# Start-up benchmark of the real window: over repeated runs in one invocation, the time from
# process start to the first painted main window and the peak memory (VmHWM), for `kestrana`
# and for a bare Qt window of the same size (kr_bare_window, bare_window.cpp beside this
# script), on a virtual X server. Prints the medians and the ratios program / bare window.
#
#   bench/startup/startup_bench.sh [BUILD_DIR] [RUNS]
#
# BUILD_DIR defaults to build/default, RUNS to 15. Both programs report their first paint
# themselves (KESTRANA_EXIT_AFTER_FIRST_PAINT=1): one line with CLOCK_REALTIME at the first
# paint of the client area and the peak resident size; the time is taken against the clock
# read just before the process is started. Needs Xvfb.
set -euo pipefail
cd "$(dirname "$0")/../.."

build=${1:-build/default}
runs=${2:-15}
program=$build/hosts/qt/kestrana
bare=$build/hosts/qt/kr_bare_window
for exe in "$program" "$bare"; do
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
export DISPLAY=":$n" XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORM=xcb KESTRANA_EXIT_AFTER_FIRST_PAINT=1

# Runs one program once; appends "milliseconds kilobytes" to the file $2.
measure() {
    local exe=$1 into=$2 t0 line ns kb
    t0=$(date +%s%N)
    line=$(timeout 30 "$exe" 2>&1 >/dev/null | grep '^first-paint ' || true)
    [ -n "$line" ] || { echo "startup_bench: $exe reported no first paint" >&2; exit 1; }
    ns=${line#*realtime_ns=}; ns=${ns%% *}
    kb=${line#*vmhwm_kb=}
    awk -v a="$t0" -v b="$ns" -v kb="$kb" 'BEGIN { printf "%.3f %d\n", (b - a) / 1e6, kb }' >>"$into"
}

measure "$program" /dev/null # warm the file cache once for each, unmeasured
measure "$bare" /dev/null
for _ in $(seq "$runs"); do # interleaved, so drifts of the machine hit both alike
    measure "$program" "$work/program"
    measure "$bare" "$work/bare"
done

median() { sort -n -k"$2" "$1" | awk -v k="$2" '{ v[NR] = $k } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
pt=$(median "$work/program" 1); pm=$(median "$work/program" 2)
bt=$(median "$work/bare" 1); bm=$(median "$work/bare" 2)
echo "runs: $runs each, window 638 x 440 client area on Xvfb"
printf '%-14s %14s %16s\n' "" "first paint ms" "peak memory kB"
printf '%-14s %14.1f %16d\n' "kestrana" "$pt" "$pm"
printf '%-14s %14.1f %16d\n' "bare window" "$bt" "$bm"
awk -v pt="$pt" -v bt="$bt" -v pm="$pm" -v bm="$bm" \
    'BEGIN { printf "ratio          %14.2f %16.2f\n", pt / bt, pm / bm }'
