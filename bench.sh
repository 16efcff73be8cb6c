#!/usr/bin/env bash
# Builds and runs the benchmarks; prints one line per figure.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
BUILD=${ZEPLANO_BENCH_DIR:-build-bench}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEPLANO_TESTS=OFF -DZEPLANO_BENCH=ON >/dev/null
cmake --build "$BUILD" -j "$(nproc)"
for b in "$BUILD"/bench/bench_*; do
  [ -x "$b" ] && "$b"
done
