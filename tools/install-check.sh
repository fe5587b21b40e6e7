#!/usr/bin/env bash
# install-check.sh BUILD_DIR: the program as `cmake --install` leaves it, run from there.
# Installs BUILD_DIR into a temporary prefix and runs the installed kestrana: --version, an
# import into a fresh draw file, and a screenshot on the offscreen platform, which loads the
# window module. The installed bin folder holds no module, so the run proves the installed
# lookup (lib/kestrana beside bin): the loader's trace must name the installed module and
# nothing of BUILD_DIR. The screenshot must be the build tree's, byte for byte.
set -euo pipefail
build=$(cd "$1" && pwd)
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix/usr" >/dev/null
exe=$prefix/usr/bin/kestrana
module=$(find "$prefix/usr" -name kestrana-window.so)
[ -n "$module" ] || { echo "install-check: no kestrana-window.so installed"; exit 1; }
[ ! -e "$prefix/usr/bin/kestrana-window.so" ] || { echo "install-check: module in bin"; exit 1; }

unset DISPLAY WAYLAND_DISPLAY
export XDG_DATA_HOME=$prefix/xdg
[ "$("$exe" --version)" = "kestrana 1.0.0" ] || { echo "install-check: --version"; exit 1; }
printf 'date,n1,n2,n3,n4,n5\n1997-02-28,2,9,14,27,33\n' > "$prefix/r.csv"
"$exe" import "$prefix/r.csv" --data "$prefix/d.sqlite3" > "$prefix/import.out"
grep -q ': 1 draw added, 0 corrected$' "$prefix/import.out" ||
    { echo "install-check: import"; cat "$prefix/import.out"; exit 1; }

LD_DEBUG=files QT_QPA_PLATFORM=offscreen "$exe" --screenshot "$prefix/installed.png" 2> "$prefix/trace"
grep -q "file=$module " "$prefix/trace" ||
    { echo "install-check: the installed module was not loaded"; grep kestrana "$prefix/trace"; exit 1; }
if grep -q "file=$build/" "$prefix/trace"; then
    echo "install-check: a file of the build tree was loaded"; grep "file=$build/" "$prefix/trace"; exit 1
fi
QT_QPA_PLATFORM=offscreen "$build/hosts/qt/kestrana" --screenshot "$prefix/built.png"
cmp "$prefix/installed.png" "$prefix/built.png"
echo "install-check: the installed kestrana runs with its module from ${module#"$prefix"/usr/}"
