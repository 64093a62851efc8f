#!/usr/bin/env bash
# Builds the viewer (release) and starts it in the desktop session, in the
# folder of the sample list: the open dialog starts in the working directory,
# so a newcomer sees QOR01.LST at once.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target REVEVAD
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
    echo "No desktop session here (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
    echo "Built: start build/release/REVEVAD from a desktop session." >&2
    exit 1
fi
cd data
exec ../build/release/REVEVAD
