#!/usr/bin/env bash
# Builds everything and runs every test through CTest; exits non-zero on any failure.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"

cd "$SALON_BUILD"
ctest --output-on-failure -j "$(nproc)" --timeout 600
