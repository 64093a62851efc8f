#!/usr/bin/env bash
# Builds the viewer in Release, as a user would for a prefix of their own,
# installs it and checks the installed program with hardening-check: any
# protection it finds missing fails the test.
#   hardened.sh <source> <work folder>
set -euo pipefail
source=$1
work=$2
rm -rf "$work"
cmake -S "$source" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$work/build" --target REVEVAD >/dev/null
cmake --install "$work/build" --prefix "$work/prefix" >/dev/null
"$(dirname "$0")/hardening.sh" "$work/prefix/bin/REVEVAD"
