#!/usr/bin/env bash
# Installs what the build needs from Debian's packages (only what is missing), then configures and
# builds into build/. Sourced by run.sh and test.sh; safe to run any number of times.
set -euo pipefail

SALON_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
SALON_BUILD=${SALON_BUILD:-$SALON_ROOT/build}

SALON_PACKAGES=(cmake g++ make qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev
  firebird3.0-server-core firebird3.0-server firebird3.0-utils firebird-dev libfontconfig-dev fonts-wqy-zenhei poppler-utils qt6-translations-l10n xauth xvfb clang-format python3)

salon_install_packages() {
  local missing=()
  for p in "${SALON_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

salon_build() {
  cmake -S "$SALON_ROOT" -B "$SALON_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$SALON_BUILD" -j "$(nproc)"
}

salon_install_packages
salon_build
