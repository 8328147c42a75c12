#!/usr/bin/env bash
# Builds the program and starts it on the embedded database file db.dat beside it.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"

BIN="$SALON_BUILD/bin"
if [ ! -f "$BIN/db.dat" ]; then
  "$BIN/initdb" "$BIN/db.dat"
fi
echo "Database ready: $BIN/db.dat"
