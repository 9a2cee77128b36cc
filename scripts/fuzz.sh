#!/usr/bin/env bash
# Builds the libFuzzer targets with Debian's clang (AddressSanitizer and UndefinedBehaviorSanitizer
# on) in build-fuzz/ and runs each for a fixed number of inputs from its seed corpus.
# FREECELL_FUZZ_RUNS overrides the number of inputs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
runs=${FREECELL_FUZZ_RUNS:-50000}
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link \
  -DFREECELL_SANITIZE=address,undefined \
  -DFREECELL_TESTS=OFF -DFREECELL_BENCH=OFF -DFREECELL_HOST=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target records_fuzz savefile_fuzz

# The target rewrites its record files for every input; a memory-backed directory keeps the
# syncs of the atomic writes cheap. New inputs go to a scratch corpus there; the seeds in the
# tree stay as they are.
scratch=/tmp
if [ -d /dev/shm ] && [ -w /dev/shm ]; then scratch=/dev/shm; fi
work=$(mktemp -d -p "$scratch")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus"
TMPDIR=$work ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  build-fuzz/fuzz/records_fuzz -runs="$runs" -max_len=4096 -seed=1 -timeout=10 \
  "$work/corpus" fuzz/corpus/records
echo "records_fuzz: $runs inputs without a crash"
mkdir -p "$work/savefile"
TMPDIR=$work ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  build-fuzz/fuzz/savefile_fuzz -runs="$runs" -max_len=20000 -seed=1 -timeout=10 \
  "$work/savefile" fuzz/corpus/savefile
echo "savefile_fuzz: $runs inputs without a crash"
