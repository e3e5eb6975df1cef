#!/usr/bin/env bash
# Sets up, builds and runs every test: once in a normal build, once with AddressSanitizer and
# UndefinedBehaviorSanitizer, then a short run of each fuzz target. Benchmarks are built (not
# run) in the normal build. The builds are the presets of CMakePresets.json: test, asan, fuzz.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
jobs="$(nproc)"

# The sources keep the layout of .clang-format.
bash scripts/check_format.sh

cmake --preset test >/dev/null
cmake --build --preset test -j"$jobs"
ctest --preset test -j"$jobs"

cmake --preset asan >/dev/null
cmake --build --preset asan -j"$jobs"
# With the leak check (the preset's environment): the tests and the game runs they start leave
# through the normal exit path. The suppressions name third-party libraries only.
ctest --preset asan -j"$jobs"

# Fuzz targets for every loader and the frame loop: a short run of each (clang only).
if command -v clang++ >/dev/null 2>&1; then
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j"$jobs"
  bash scripts/fuzz.sh build-fuzz 10
else
  echo "fuzz targets skipped: clang++ is not installed"
fi
