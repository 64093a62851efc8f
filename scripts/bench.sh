#!/usr/bin/env bash
# Builds the core benchmark in Release (build/bench) and runs it on a
# synthetic list of 1,000,000 records, or of as many as the argument says.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DREVEVAD_GUI=OFF >/dev/null
cmake --build build/bench --target bench_core
build/bench/bench/core/bench_core "${1:-1000000}"
