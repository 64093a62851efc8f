#!/usr/bin/env bash
# Builds the viewer (release) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target REVEVAD
exec build/release/REVEVAD
