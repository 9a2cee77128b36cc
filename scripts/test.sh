#!/usr/bin/env bash
# Builds everything and runs the tests: once in a release build, once under AddressSanitizer
# and UndefinedBehaviorSanitizer. Set FREECELL_SKIP_SANITIZE=1 to run only the first.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" -j "$jobs" --output-on-failure --timeout 300
}
run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [ "${FREECELL_SKIP_SANITIZE:-0}" != 1 ]; then
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DFREECELL_SANITIZE=address,undefined -DFREECELL_BENCH=OFF -DFREECELL_HOST=OFF
fi
