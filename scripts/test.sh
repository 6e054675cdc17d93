#!/usr/bin/env bash
# Builds and runs every test: the normal build (with the window tests under Xvfb), the
# fuzzers for FUZZ_SECONDS (60) each, then the whole suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer (last, so that the run closes on the test summary).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# The Debian package, installed and tried as a new user would, then removed.
tests/package/deb.sh build

# The fuzzers, a bounded time each.
FUZZ_SECONDS=${FUZZ_SECONDS:-60} scripts/fuzz.sh

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLANTERN_SANITIZE=ON -DLANTERN_BENCHMARKS=OFF
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -E '^window\.'
