#!/usr/bin/env bash
# Runs every fuzz target for SECONDS each (default 60), four at a time, from a copy of its
# committed corpus. Needs clang with its fuzzer runtime; the build goes to build-fuzz/.
#   tests/fuzz/run.sh SECONDS [TARGET...]
# Crashes, hangs and memory blow-ups land in build-fuzz/fuzz-findings/TARGET/; add the input to
# tests/fuzz/corpus/TARGET/ once mended, and the plain tests replay it from then on.
set -euo pipefail
seconds=${1:-60}
shift || true
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$root/build-fuzz
jobs=${FUZZ_JOBS:-4}

if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKOVRANE_FUZZ=ON -DKOVRANE_BENCH=OFF > "$build.configure.log" 2>&1 ||
    { cat "$build.configure.log"; exit 1; }
fi
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(sed -n '/^set(KOVRANE_FUZZ_TARGETS/,/)/p' "$root/tests/fuzz/targets.cmake" |
    tr ' ()' '\n\n\n' | grep -v -e '^$' -e '^set$' -e '^KOVRANE_FUZZ_TARGETS$')
fi
build_targets=()
for t in "${targets[@]}"; do build_targets+=("kovrane_fuzz_$t"); done
cmake --build "$build" -j"${BUILD_JOBS:-5}" --target "${build_targets[@]}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
run_one() {
  local t=$1 work=$build/fuzz-corpus/$1 findings=$build/fuzz-findings/$1
  mkdir -p "$work" "$findings"
  cp -n "$root/tests/fuzz/corpus/$t"/* "$work"/ 2>/dev/null || true
  "$build/kovrane_fuzz_$t" "$work" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
    -artifact_prefix="$findings/" -print_final_stats=1 > "$findings/log.txt" 2>&1
  local status=$?
  local execs
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$findings/log.txt" | tail -1)
  printf '%-20s %s execs in %s s, status %s\n' "$t" "${execs:-?}" "$seconds" "$status"
  return $status
}
export -f run_one
export build root seconds
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}' || {
  echo "a target failed: see $build/fuzz-findings/*/log.txt"
  exit 1
}
