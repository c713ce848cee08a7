#!/usr/bin/env bash
# Sets up, builds and then plays or tests Kovrane on Debian or Ubuntu.
#   ./kovrane.sh play [game options]   install what is missing, build the game and its data, start it
#   ./kovrane.sh test                  install what is missing, build everything twice (plain and
#                                      sanitized), run the tests
set -euo pipefail
cd "$(dirname "$0")"

# What the build, the forge and the tests read: the compiler and build tools, the libraries, the
# fonts the forge draws every label with (the condensed faces are in fonts-dejavu-extra, the plain
# ones in fonts-dejavu-core) and the test and benchmark frameworks.
packages=(cmake g++ pkg-config ninja-build libsdl2-dev libgif-dev libjpeg-dev libpng-dev libxmp-dev
          libfreetype-dev fonts-dejavu-core fonts-dejavu-extra libgtest-dev libgmock-dev libbenchmark-dev)

# Runs a command with its output in a log, shown only when the command fails.
quietly() {  # quietly LOG command...
    local log=$1
    shift
    if ! "$@" >"$log" 2>&1; then
        cat "$log" >&2
        echo "kovrane.sh: failed: $* (log: $log)" >&2
        return 1
    fi
}

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    local log
    log=$(mktemp -t kovrane-install.XXXXXX.log)
    quietly "$log" $sudo apt-get update -q
    quietly "$log" $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
    rm -f "$log"
}

jobs=$(nproc 2>/dev/null || echo 4)

configure() {  # configure DIR [cmake options]
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

build() {  # build DIR [cmake options]: everything, with the log on the terminal
    local dir=$1
    shift
    configure "$dir" "$@"
    cmake --build "$dir" -j "$jobs"
}

case "${1:-}" in
play)
    shift
    install_missing
    # Only what a player runs: the game, the forge and the program folder it writes.
    echo "Building the game and its data in build/ (a few minutes the first time)..."
    mkdir -p build
    quietly build/play-build.log configure build
    quietly build/play-build.log cmake --build build -j "$jobs" --target kovrane kovrane_game_data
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
