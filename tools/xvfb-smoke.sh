#!/usr/bin/env bash
# Runs the real program on a virtual X server: starts Xvfb and `kestrana`, waits for the main
# window, checks that a second start ends at once and brings the window back, dumps the window with xwd, converts the
# dump to PNG with our own converter, and closes the program.
#
#   tools/xvfb-smoke.sh [BUILD_DIR] [OUT.png]
#
# BUILD_DIR defaults to build/default; OUT.png to BUILD_DIR/xvfb-main-window.png. Needs the
# Debian packages xvfb and x11-apps (xwd). Exits non-zero on the first failed step.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/default}
out=${2:-$build/xvfb-main-window.png}
exe=$build/hosts/qt/kestrana
convert_xwd=$build/hosts/qt/kr_xwd_to_png
title="Kestrana 'Pick 5' Lottery Analyzer"

for tool in Xvfb xwd; do
    command -v "$tool" >/dev/null || { echo "xvfb-smoke: $tool is not installed" >&2; exit 1; }
done
[ -x "$exe" ] && [ -x "$convert_xwd" ] || { echo "xvfb-smoke: build $exe and $convert_xwd first" >&2; exit 1; }

# A free display number.
n=99
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
work=$(mktemp -d)
xvfb_pid=""
app_pid=""
wm_pid=""
cleanup() {
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
[ -e "/tmp/.X11-unix/X$n" ] || { echo "xvfb-smoke: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }

# The draws come from a draw file of its own (none yet: the shipped history), never the user's.
export DISPLAY=":$n" XDG_RUNTIME_DIR="$work" XDG_DATA_HOME="$work" QT_QPA_PLATFORM=xcb
start=$(date +%s.%N)
"$exe" >"$work/app.log" 2>&1 &
app_pid=$!

# The window is there once xwd can find it by its title.
shown=""
for _ in $(seq 100); do
    if xwd -silent -name "$title" -out "$work/main.xwd" 2>/dev/null; then shown=yes; break; fi
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
[ -n "$shown" ] || { echo "xvfb-smoke: the main window did not appear" >&2; cat "$work/app.log" >&2; exit 1; }
awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "xvfb-smoke: main window shown after %.2f s\n", b - a }'
sleep 0.5 # let the first paint reach the server, then dump again
xwd -silent -name "$title" -out "$work/main.xwd"

# The caption reaches the window manager as it is, with nothing appended (both the old
# WM_NAME and the UTF-8 _NET_WM_NAME), when xdotool is there to read it.
if command -v xdotool >/dev/null; then
    window=$(xdotool search --pid "$app_pid" --name "Lottery Analyzer" | head -n 1)
    shown_title=$(xdotool getwindowname "$window")
    if [ "$shown_title" != "$title" ]; then
        echo "xvfb-smoke: the window is titled \"$shown_title\", not \"$title\"" >&2; exit 1
    fi
    echo "xvfb-smoke: the title is the caption"
fi

# A second copy ends at once, without a window, with status 0, and says nothing: the running
# copy answered its request to come to the front.
if ! timeout 10 "$exe" >"$work/second.log" 2>&1; then
    echo "xvfb-smoke: a second start did not end cleanly" >&2; exit 1
fi
if grep -q '^kestrana: ' "$work/second.log"; then
    echo "xvfb-smoke: the running copy did not answer the second start:" >&2
    cat "$work/second.log" >&2; exit 1
fi
echo "xvfb-smoke: a second start ended at once"

# With a window manager (openbox) and xdotool, the window is minimised and a second start
# brings it back.
if command -v xdotool >/dev/null && command -v openbox >/dev/null; then
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    sleep 1
    xdotool windowminimize --sync "$window"
    timeout 10 "$exe" >"$work/third.log" 2>&1 || { echo "xvfb-smoke: a third start failed" >&2; exit 1; }
    mapped=""
    for _ in $(seq 50); do
        if xdotool search --onlyvisible --pid "$app_pid" --name "Lottery Analyzer" >/dev/null; then
            mapped=yes; break
        fi
        sleep 0.1
    done
    [ -n "$mapped" ] || { echo "xvfb-smoke: a second start did not bring the window back" >&2; exit 1; }
    echo "xvfb-smoke: a second start brought the minimised window back"
    kill "$wm_pid" 2>/dev/null || true
    wm_pid=""
    sleep 0.5
    xwd -silent -name "$title" -out "$work/main.xwd"
fi

"$convert_xwd" "$work/main.xwd" "$out"
echo "xvfb-smoke: wrote $out"

# Close the program and check that it goes.
kill -TERM "$app_pid"
for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app_pid" 2>/dev/null; then
    echo "xvfb-smoke: the program did not end" >&2; exit 1
fi
app_pid=""
echo "xvfb-smoke: closed"
