#!/usr/bin/env bash
# Builds everything and runs the tests: once in a release build, once built by clang with
# warnings as errors, once under AddressSanitizer and UndefinedBehaviorSanitizer, and the
# threaded tests under ThreadSanitizer. FREECELL_SKIP_SANITIZE=1 runs only the first.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
configure() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
}
configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
ctest --test-dir build -j "$jobs" --output-on-failure --timeout 300

if [ "${FREECELL_SKIP_SANITIZE:-0}" != 1 ]; then
  # The same sources with clang, the compiler of older Android toolchains; a warning fails it.
  configure build-clang -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DFREECELL_WERROR=ON
  cmake --build build-clang -j "$jobs"
  ctest --test-dir build-clang -j "$jobs" --output-on-failure --timeout 300

  configure build-asan -DCMAKE_BUILD_TYPE=Debug -DFREECELL_SANITIZE=address,undefined \
    -DFREECELL_BENCH=OFF -DFREECELL_HOST=OFF
  cmake --build build-asan -j "$jobs"
  # intercept_tls_get_addr=0: this toolchain's LeakSanitizer misreads the bounds of a dynamic TLS
  # block in the GL pixel tests and its tracer crashes at exit ("Tracer caught signal 11"), after
  # the test has passed.
  ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan -j "$jobs" --output-on-failure --timeout 600

  # The tests whose subject is threads, under ThreadSanitizer.
  configure build-tsan -DCMAKE_BUILD_TYPE=Debug -DFREECELL_SANITIZE=thread \
    -DFREECELL_BENCH=OFF -DFREECELL_HOST=OFF
  cmake --build build-tsan -j "$jobs" --target test_platform test_engine_base test_app test_render test_settings test_play
  TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build-tsan -j "$jobs" --output-on-failure --timeout 600 \
    -R '^(Gpg|SettingsStore|Writer|SaveFile|DailyRecordsWriter|FrameQueue|StateManagerThread|BackgroundLoading|ImageLoader|CustomBackgroundTest\.CustomBackgroundThread)'
fi

if [ "${FREECELL_SKIP_SANITIZE:-0}" != 1 ]; then
  # The readers of stored files under libFuzzer, a fixed number of inputs each.
  bash scripts/fuzz.sh
fi
