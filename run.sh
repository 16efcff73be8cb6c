#!/usr/bin/env bash
# Sets up the machine, builds Zeplano, installs it in its program folder
# (outside the source tree, so a rebuild never touches the archives) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
BUILD=${ZEPLANO_BUILD_DIR:-build}
PROGRAM_DIR=${ZEPLANO_PROGRAM_DIR:-$HOME/Zeplano}
cmake -S . -B "$BUILD" -G Ninja -DZEPLANO_TESTS=OFF >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target zeplano
mkdir -p "$PROGRAM_DIR"
install -m 755 "$BUILD/zeplano" "$PROGRAM_DIR/zeplano"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Nessun display grafico: Zeplano viene avviato su un display virtuale (xvfb)."
  exec xvfb-run -a "$PROGRAM_DIR/zeplano"
fi
exec "$PROGRAM_DIR/zeplano"
