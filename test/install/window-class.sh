#!/usr/bin/env bash
# Starts the installed viewer as its desktop entry does, on the X display
# that on-x-display.sh gives it, and checks that the class of its main
# window is the entry's StartupWMClass, by which a desktop ties the window
# to the entry.
#   window-class.sh <prefix> <desktop entry>
set -euo pipefail
prefix=$1
entry=$2
expected=$(sed -n 's/^StartupWMClass=//p' "$entry")
command=$(sed -n 's/^Exec=//p' "$entry")
if [ -z "$expected" ] || [ -z "$command" ]; then
    echo "$entry names no StartupWMClass or Exec"
    exit 1
fi

log=$(mktemp)
viewer=
cleanup() {
    if [ -n "$viewer" ]; then
        kill "$viewer" 2>/dev/null || true
        wait "$viewer" 2>/dev/null || true
    fi
    rm -f "$log"
}
trap cleanup EXIT

QT_QPA_PLATFORM=xcb "$prefix/bin/$command" 2>"$log" &
viewer=$!
# xwininfo lists each window as: id "title": ("instance" "class") geometry
window=
for _ in $(seq 200); do
    window=$(xwininfo -root -tree | grep -m1 '"REVEvad": (' || true)
    [ -n "$window" ] && break
    sleep 0.1
done
if [ -z "$window" ]; then
    echo "no main window appeared; the viewer said:"
    cat "$log"
    exit 1
fi
class=$(sed -E 's/.*: \("[^"]*" "([^"]*)"\).*/\1/' <<<"$window")
echo "main window: $window"
if [ "$class" != "$expected" ]; then
    echo "window class '$class', the desktop entry's StartupWMClass '$expected'"
    exit 1
fi
