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

# Everything the build and its checks need, from Debian's packages: one line for each
# purpose, so that a new need is one line more.
packages=(
    g++ cmake make pkg-config                        # the build
    libgtest-dev libgmock-dev libbenchmark-dev       # the tests and the benchmarks
    libpng-dev libsqlite3-dev sqlite3                # pictures, the draw file, the crash soak
    libboost-math-dev                                # the statistics' distributions
    python3-scipy python3-numpy                      # the statistics' cross-check
    qt6-base-dev                                     # the real window
    clang-14 libclang-rt-14-dev                      # the fuzz targets and their runtimes
    xvfb xauth x11-apps                              # the screenshot scripts
    valgrind                                         # the callgrind paint counts
    openbox xdotool desktop-file-utils               # tries in the real window, the .desktop check
    poppler-utils                                    # reading the PDFs back in the printing tests
    fonts-dejavu-core                                # the font of the printed pages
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
    # Only the program and what it is made of: the tests and benchmarks wait for "test".
    cmake --preset default
    cmake --build --preset default --target kestrana
    echo "Starting the analyzer…" >&2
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
