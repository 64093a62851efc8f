#!/usr/bin/env bash
# Runs a command on a virtual X display of its own, with openbox as the
# window manager when asked, and ends both after it; exits as the command.
#   on-x-display.sh [--window-manager] <command> [argument]...
set -euo pipefail
manager=false
if [ "${1:-}" = --window-manager ]; then
    manager=true
    shift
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

# Waits up to 30 s for a condition; shows the log when it never holds.
await() {
    local log=$1
    shift
    for _ in $(seq 300); do
        "$@" && return 0
        sleep 0.1
    done
    echo "$log did not start:"
    cat "$work/$log.log"
    exit 1
}

Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
await xvfb test -s "$work/display"
export DISPLAY=:$(cat "$work/display")

if $manager; then
    # Its own home: what it writes there is not the command's.
    HOME=$work XDG_CONFIG_HOME=$work XDG_CACHE_HOME=$work openbox >"$work/openbox.log" 2>&1 &
    pids+=($!)
    await openbox sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
fi

"$@"
