#!/usr/bin/env bash
# Measures how much of the core its tests run: the core built with
# --coverage (preset coverage: GCC, no GUI, no sanitizer, counters safe
# across threads), every test of that build, then gcovr's lines and
# branches for each file of the core, the branches of throws and the
# unreachable ones left out. Prints the summaries; what no test reached
# is marked in build/coverage/report/index.html. Not part of the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh gcovr
cmake --preset coverage >/dev/null
cmake --build --preset coverage >/dev/null
find build/coverage -name '*.gcda' -delete
ctest --preset coverage >/dev/null

core='(errors|text|threads|file|entries|reader|selection)/'
measure=(gcovr --root . --object-directory build/coverage --filter "$core"
    --exclude-directories build/coverage/CMakeFiles --exclude-throw-branches --exclude-unreachable-branches)
mkdir -p build/coverage/report
"${measure[@]}" --html-details build/coverage/report/index.html
"${measure[@]}" --txt
"${measure[@]}" --txt --branches
