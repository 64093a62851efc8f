#!/usr/bin/env bash
# Builds the benchmarks in Release (preset bench, build/bench) and runs
# them on a synthetic list of 1,000,000 records, or of as many as the
# argument says: first the list core on its own, against the floor of all
# cores measured in the same run, then the real main window, offscreen;
# last the program's start against a bare Qt window's, offscreen and on a
# virtual X display with a window manager.
# Run as root, the core's figures include a first reading from a cold
# page cache, which empties the whole host's cache.
set -euo pipefail
cd "$(dirname "$0")/.."
records=${1:-1000000}
scripts/deps.sh
cmake --preset bench >/dev/null
cmake --build --preset bench >/dev/null
echo "== core"
build/bench/bench/core/bench_core "$records" --cold
echo "== window"
list=build/bench/synthetic-$records.lst
build/bench/bench/core/generate_list "$records" "$list"
build/bench/bench/window/window_bench "$list" BBS 020
echo "== start"
build/bench/bench/window/start_bench
test/gui/on-x-display.sh --window-manager env QT_QPA_PLATFORM=xcb build/bench/bench/window/start_bench
