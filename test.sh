#!/usr/bin/env bash
# Sets up the machine, builds Zeplano and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
BUILD=${ZEPLANO_BUILD_DIR:-build}
cmake -S . -B "$BUILD" -G Ninja -DZEPLANO_TESTS=ON >/dev/null
cmake --build "$BUILD" -j "$(nproc)"
cd "$BUILD"
ctest --output-on-failure -j "$(nproc)" "$@"
