#!/usr/bin/env bash
# Builds and runs the benchmarks; prints one line per figure, each ratio
# with its bound. Fails (exit 1) when a ratio passed its bound or could not
# be measured, after every benchmark has run.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
BUILD=${ZEPLANO_BENCH_DIR:-build-bench}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEPLANO_TESTS=OFF -DZEPLANO_BENCH=ON >/dev/null
cmake --build "$BUILD" -j "$(nproc)"
# The build's own load let settle first (the 1-minute load average below
# half the processors, two minutes at most): no figure pays for it.
for _ in $(seq 120); do
  awk -v n="$(nproc)" '{ exit !($1 < n / 2) }' /proc/loadavg && break
  sleep 1
done
falliti=()
for b in "$BUILD"/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  "$b" || falliti+=("$(basename "$b")")
done
if [ ${#falliti[@]} -gt 0 ]; then
  echo "over a bound or not measured: ${falliti[*]}"
  exit 1
fi
