#!/usr/bin/env bash
# Fails when a source is not formatted by .clang-format or when src/ breaks its floors (src/README.md).
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t sources < <(find src tests tools bench -name '*.cpp' -o -name '*.h' | sort)
if ! clang-format --dry-run --Werror "${sources[@]}"; then
  echo "Some sources are not formatted; run: clang-format -i \$(find src tests tools bench -name '*.cpp' -o -name '*.h')"
  exit 1
fi
python3 scripts/check-layers.py
