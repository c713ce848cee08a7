#!/usr/bin/env bash
# Sets up, builds and then plays or tests Kovrane on Debian or Ubuntu.
#   ./kovrane.sh play [game options]   install what is missing, build, start the game in a window
#   ./kovrane.sh test                  install what is missing, build twice (plain and sanitized), run the tests
set -euo pipefail
cd "$(dirname "$0")"

packages=(cmake g++ pkg-config ninja-build libsdl2-dev libgif-dev libjpeg-dev libpng-dev libxmp-dev
          libfreetype-dev fonts-dejavu-core libgtest-dev libgmock-dev libbenchmark-dev)

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
}

jobs=$(nproc 2>/dev/null || echo 4)

build() {  # build DIR [cmake options]
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
}

case "${1:-}" in
play)
    shift
    install_missing
    build build
    exec build/game/kovrane "$@"
    ;;
test)
    install_missing
    build build
    ctest --test-dir build --output-on-failure -j "$jobs"
    build build-asan -DKOVRANE_SANITIZE=ON -DKOVRANE_BENCH=OFF
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        ctest --test-dir build-asan --output-on-failure -j "$jobs"
    ;;
*)
    echo "usage: $0 play [game options] | $0 test" >&2
    exit 2
    ;;
esac
