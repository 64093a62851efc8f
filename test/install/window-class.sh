#!/usr/bin/env bash
# Starts the installed viewer as its desktop entry does, on a virtual X
# display, and checks that the class of its main window is the entry's
# StartupWMClass, by which a desktop ties the window to the entry.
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

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -nolisten tcp -screen 0 800x600x24 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
if [ ! -s "$work/display" ]; then
    echo "Xvfb did not start:"
    cat "$work/xvfb.log"
    exit 1
fi
export DISPLAY=:$(cat "$work/display")

QT_QPA_PLATFORM=xcb "$prefix/bin/$command" 2>"$work/viewer.log" &
pids+=($!)
# xwininfo lists each window as: id "title": ("instance" "class") geometry
window=
for _ in $(seq 200); do
    window=$(xwininfo -root -tree | grep -m1 '"REVEvad": (' || true)
    [ -n "$window" ] && break
    sleep 0.1
done
if [ -z "$window" ]; then
    echo "no main window appeared; the viewer said:"
    cat "$work/viewer.log"
    exit 1
fi
class=$(sed -E 's/.*: \("[^"]*" "([^"]*)"\).*/\1/' <<<"$window")
echo "main window: $window"
if [ "$class" != "$expected" ]; then
    echo "window class '$class', the desktop entry's StartupWMClass '$expected'"
    exit 1
fi
