#!/usr/bin/env bash
# Builds Release in build-release and runs the side-by-side benchmark: every primitive
# through us and through the peer libraries, whole pages, and process start next to
# /bin/true. Arguments go to the benchmark (e.g. --benchmark_filter=bar).
set -euo pipefail
cd "$(dirname "$0")/.."
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DLANTERN_TESTS=OFF "${launcher[@]}" >/dev/null
cmake --build build-release --target lantern lantern_ratio_bench
exec build-release/bench/ratios/lantern_ratio_bench "$@"
