#!/usr/bin/env bash
# Builds the benchmarks in Release (build/bench) and runs them on a
# synthetic list of 1,000,000 records, or of as many as the argument says:
# first the list core on its own, then the real main window, offscreen.
set -euo pipefail
cd "$(dirname "$0")/.."
records=${1:-1000000}
scripts/deps.sh
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DREVEVAD_GUI=ON >/dev/null
cmake --build build/bench --target bench_core generate_list window_bench >/dev/null
echo "== core"
build/bench/bench/core/bench_core "$records"
echo "== window"
list=build/bench/synthetic-$records.lst
build/bench/bench/core/generate_list "$records" "$list"
build/bench/bench/window/window_bench "$list" BBS 020
