#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Zeplano need.
# Runs unattended; does nothing when everything is already present.
set -euo pipefail
PKGS=(build-essential qt6-base-dev qt6-base-dev-tools qt6-serialport-dev libqt6serialport6 libgl-dev
      libsqlite3-dev sqlite3 libzip-dev zlib1g-dev libxlsxwriter-dev libgtest-dev libgmock-dev libbenchmark-dev
      cmake ninja-build pkg-config ccache lld fonts-liberation2 fonts-dejavu-core fonts-urw-base35 poppler-utils qt6-translations-l10n
      xvfb xauth openbox libxcb1-dev libxcb-xtest0-dev socat libcups2-dev cups-daemon cups-client cups-core-drivers)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
