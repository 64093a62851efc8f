#!/usr/bin/env bash
# Takes the README's picture of the main window again: builds the
# screenshots program (release) and runs it, offscreen, on the sample list.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target screenshots >/dev/null
pictures=$(mktemp -d)
trap 'rm -rf "$pictures"' EXIT
build/release/test/gui/screenshots data/QOR01.LST "$pictures"
mkdir -p doc
cp "$pictures/main-window.png" doc/main-window.png
echo "doc/main-window.png"
