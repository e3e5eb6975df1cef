#!/usr/bin/env bash
# Sets up, builds and runs every test: once in a normal build, once with AddressSanitizer and
# UndefinedBehaviorSanitizer. Benchmarks are built (not run) in the normal build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
jobs="$(nproc)"

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-test -j"$jobs"
ctest --test-dir build-test --output-on-failure -j"$jobs" --timeout 300

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVORNHOLD_SANITIZE=ON -DVORNHOLD_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
# With the leak check: the tests and the game runs they start leave through the normal exit path.
# The suppressions name third-party libraries only.
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0" \
  UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs" --timeout 600

# Fuzz targets for every loader and the frame loop: a short run of each (clang only).
if command -v clang++ >/dev/null 2>&1; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORNHOLD_SANITIZE=ON \
    -DVORNHOLD_FUZZ=ON -DVORNHOLD_TESTS=OFF -DVORNHOLD_BENCH=OFF >/dev/null
  cmake --build build-fuzz -j"$jobs"
  bash scripts/fuzz.sh build-fuzz 10
else
  echo "fuzz targets skipped: clang++ is not installed"
fi
