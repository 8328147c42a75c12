#!/usr/bin/env bash
# Builds everything, checks formatting and the source floors, and runs every test through CTest; exits
# non-zero on any failure.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"

"$SALON_ROOT/scripts/check-style.sh"
cd "$SALON_BUILD"
ctest --output-on-failure -j "$(nproc)" --timeout 600
