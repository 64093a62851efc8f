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

# Xvfb tells its display's number before it may take connections, and
# under load a client that came at once was seen to be refused: the
# display is taken once it answers (and does not reset when that first
# client leaves), and a server that died meanwhile is started again.
answers() {
    kill -0 "$xvfb" 2>/dev/null && test -s "$work/display" &&
        DISPLAY=:$(cat "$work/display") xprop -root >/dev/null 2>&1
}
for attempt in 1 2 3; do
    rm -f "$work/display"
    Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1024x768x24 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb=$!
    pids+=("$xvfb")
    for _ in $(seq 300); do
        answers && break
        kill -0 "$xvfb" 2>/dev/null || break
        sleep 0.1
    done
    answers && break
    [ "$attempt" -lt 3 ] && continue
    echo "xvfb did not start:"
    cat "$work/xvfb.log"
    exit 1
done
export DISPLAY=:$(cat "$work/display")

if $manager; then
    # Its own home: what it writes there is not the command's.
    HOME=$work XDG_CONFIG_HOME=$work XDG_CACHE_HOME=$work openbox >"$work/openbox.log" 2>&1 &
    pids+=($!)
    await openbox sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
fi

"$@"
