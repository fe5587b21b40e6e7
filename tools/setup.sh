#!/usr/bin/env bash
# Installs what is missing on a Debian 12 machine, builds, and then either starts the
# analyzer ("run") or runs every test ("test").
#
#   tools/setup.sh run     install, build, start the analyzer
#   tools/setup.sh test    install, build with warnings as errors, run the tests
#   tools/setup.sh deps    install only
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-run}

# Everything the build, the tests, the fuzz targets (clang and its sanitizer and fuzzer
# runtimes), the crash soak (the sqlite3 command-line tool), the statistics (Boost.Math), the
# screenshot scripts and the callgrind paint counts (valgrind) need, from Debian's packages.
packages=(
    g++ cmake make pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    libpng-dev libsqlite3-dev sqlite3
    libboost-math-dev
    qt6-base-dev
    clang-14 libclang-rt-14-dev
    xvfb xauth x11-apps
    valgrind
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    if [ "$(id -u)" -eq 0 ]; then
        sudo=()
    elif command -v sudo >/dev/null; then
        sudo=(sudo)
    else
        echo "setup: missing packages (${missing[*]}) and neither root nor sudo" >&2
        exit 1
    fi
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

case "$mode" in
deps) ;;
run)
    cmake --preset default
    cmake --build --preset default
    exec ./build/default/hosts/qt/kestrana
    ;;
test)
    cmake --preset ci
    cmake --build --preset ci
    ctest --preset ci
    ;;
*)
    echo "usage: tools/setup.sh run|test|deps" >&2
    exit 2
    ;;
esac
