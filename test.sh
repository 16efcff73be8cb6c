#!/usr/bin/env bash
# Sets up the machine, builds Zeplano and runs every test; ends with the
# time the build and the tests took.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
BUILD=${ZEPLANO_BUILD_DIR:-build}
# CI only runs the tests: no debug information, which would only slow the build.
OPZIONI=()
if [ "${CI:-}" = "true" ]; then
  OPZIONI+=(-DZEPLANO_DEBUG_INFO=OFF)
fi
inizio=$SECONDS
cmake -S . -B "$BUILD" -G Ninja -DZEPLANO_TESTS=ON "${OPZIONI[@]}" >/dev/null
cmake --build "$BUILD" -j "$(nproc)"
compilazione=$((SECONDS - inizio))
cd "$BUILD"
inizio=$SECONDS
esito=0
ctest --output-on-failure -j "$(nproc)" "$@" || esito=$?
echo "Build: ${compilazione} s, tests: $((SECONDS - inizio)) s"
exit $esito
