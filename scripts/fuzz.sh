#!/usr/bin/env bash
# Builds the libFuzzer targets with Debian's clang (AddressSanitizer and UndefinedBehaviorSanitizer
# on) in build-fuzz/ and runs each for a fixed number of inputs from its seed corpus.
# FREECELL_FUZZ_RUNS overrides the number of inputs. The image decoder and the property-list
# reader start from the generated assets.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
runs=${FREECELL_FUZZ_RUNS:-50000}
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link \
  -DFREECELL_SANITIZE=address,undefined \
  -DFREECELL_TESTS=OFF -DFREECELL_BENCH=OFF -DFREECELL_HOST=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target records_fuzz savefile_fuzz image_fuzz plist_fuzz assets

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

# Seeds from the generated assets: every image of the sd set (cut to -max_len by libFuzzer) and
# every property list (sheets, language tables), beside the seeds in the tree (records, and
# images that once found a fault).
assets=build-fuzz/assets/out
mkdir -p "$work/image" "$work/image-seeds" "$work/plist" "$work/plist-seeds"
cp "$assets"/sd/*.png "$assets"/sd/*.jpg "$assets"/fonts/*.png "$work/image-seeds/"
cp "$assets"/sd/*.plist "$assets"/lan/*.plist "$work/plist-seeds/"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  build-fuzz/fuzz/image_fuzz -runs="$runs" -max_len=16384 -seed=1 -timeout=10 -rss_limit_mb=1024 \
  "$work/image" "$work/image-seeds" fuzz/corpus/image
echo "image_fuzz: $runs inputs without a crash"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  build-fuzz/fuzz/plist_fuzz -runs="$runs" -max_len=32768 -seed=1 -timeout=10 \
  "$work/plist" "$work/plist-seeds" fuzz/corpus/records
echo "plist_fuzz: $runs inputs without a crash"
