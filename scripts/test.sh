#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test, the GUI tests headless and a benchmark smoke run included;
# then the tests labelled threads (the reader, the selections and find) once
# more under ThreadSanitizer. Both run eight tests at a time. Last, in a
# build without a sanitizer, the viewer under limits on its memory.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize
ctest --preset sanitize
cmake --preset tsan >/dev/null
cmake --build --preset tsan
ctest --preset tsan
cmake --preset limits >/dev/null
cmake --build --preset limits
ctest --preset limits
