#!/usr/bin/env bash
# Builds the libFuzzer targets (preset fuzz, clang) and runs each of them
# for the given number of seconds, side by side. The seed corpus is the
# test fixtures and the sample files in data/; what the fuzzers learn is
# kept in fuzz/corpus-work/, crashing inputs in fuzz/corpus-work/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: scripts/fuzz.sh <seconds>}

scripts/deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target list_reader_fuzz area_table_fuzz

work=fuzz/corpus-work
mkdir -p "$work/list" "$work/area" "$work/artifacts"
cp -n data/QOR01.LST test/core/fixtures/*.lst "$work/list/" 2>/dev/null || true
cp -n data/Basis.trf test/core/fixtures/*.trf "$work/area/" 2>/dev/null || true

run() {
    local target=$1 corpus=$2
    build/fuzz/fuzz/"$target" -max_total_time="$seconds" -max_len=20000 -print_final_stats=1 \
        -artifact_prefix="$work/artifacts/$target-" "$corpus" >"$work/$target.log" 2>&1
}

run list_reader_fuzz "$work/list" &
list_pid=$!
run area_table_fuzz "$work/area" &
area_pid=$!
status=0
wait "$list_pid" || status=1
wait "$area_pid" || status=1

for target in list_reader_fuzz area_table_fuzz; do
    echo "== $target"
    grep -E '^#[0-9]+.*DONE|stat::number_of_executed_units|ERROR' "$work/$target.log" || tail -5 "$work/$target.log"
done
exit "$status"
