#!/usr/bin/env bash
# Builds the program and starts it on the embedded database file db.dat beside it.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"

BIN="$SALON_BUILD/bin"
if [ ! -f "$BIN/db.dat" ]; then
  "$BIN/initdb" "$BIN/db.dat"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "The database is ready ($BIN/db.dat), but the program needs a desktop session to show its window."
  echo "Run ./run.sh from a graphical desktop, or under a virtual display: xvfb-run -a ./run.sh"
  exit 1
fi
exec "$BIN/salon" "$@"
