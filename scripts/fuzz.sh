#!/usr/bin/env bash
# Builds the libFuzzer targets (preset fuzz, clang) and runs them side by
# side, niced, for the given number of seconds each. Each starts from its
# seeds in fuzz/corpus/<target>/ (the list and table targets also from the
# sample files and the test fixtures); what it learns goes to
# build/fuzz/corpus/<target>/ and the inputs that fail a target to
# build/fuzz/findings/<time of the run>/, never into tracked files. Prints each target's executions, coverage and
# findings; fails when there are findings.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: scripts/fuzz.sh <seconds>}

scripts/deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target list_reader_fuzz area_table_fuzz selection_fuzz

out=build/fuzz
findings=$out/findings/$(date +%Y%m%d-%H%M%S)
mkdir -p "$findings"

# target, seed folder, further seed folders
run() {
    local target=$1 seeds=$2
    shift 2
    mkdir -p "$out/corpus/$seeds"
    nice build/fuzz/fuzz/"$target" -max_total_time="$seconds" -max_len=20000 -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$findings/$target-" "$out/corpus/$seeds" "fuzz/corpus/$seeds" "$@" \
        >"$out/$target.log" 2>&1
}

run list_reader_fuzz list data test/core/fixtures &
list=$!
run area_table_fuzz area data test/core/fixtures &
area=$!
run selection_fuzz selection &
selection=$!
status=0
for pid in "$list" "$area" "$selection"; do
    wait "$pid" || status=1
done

for target in list_reader_fuzz area_table_fuzz selection_fuzz; do
    log=$out/$target.log
    echo "== $target"
    grep -E '^#[0-9]+[[:space:]]+DONE' "$log" || true
    grep -E '^stat::(number_of_executed_units|new_units_added)' "$log" || true
    found=$(find "$findings" -name "$target-*" | sort)
    if [ -n "$found" ]; then
        grep -E '^==[0-9]+==ERROR|differs|kept|^SUMMARY' "$log" || tail -5 "$log"
        echo "findings: $found"
    else
        echo "findings: none"
    fi
done
exit "$status"
