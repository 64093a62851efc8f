#!/usr/bin/env bash
# The program under small limits on open files and on processes, on the X
# display that on-x-display.sh gives it, with a window manager: it works,
# or it ends at once with the reason on standard error and status 1; it
# never hangs or crashes.
#   limits.sh <program>
# Open files: with 8 and with 16 it ends before it shows a window. Threads:
# as a user of its own (the limit counts every process of the user), with
# room for 1 and for 4, it ends, at the start or at Ctrl+O, or shows the
# open dialog and ends when its windows are closed. A user of its own
# needs root; otherwise that part is left out, and says so.
set -euo pipefail
program=$1
work=$(mktemp -d)
chmod 755 "$work"
cp "$program" "$work/"
program=$work/$(basename "$program")
viewer=
end_viewer() {
    if [ -n "$viewer" ]; then
        kill -9 "$viewer" 2>/dev/null || true
        wait "$viewer" 2>/dev/null || true
        viewer=
    fi
}
trap 'end_viewer; rm -rf "$work"' EXIT
failed=0
fail() {
    echo "FAILED: $*; it said: $(cat "$work/said")"
    failed=1
    end_viewer
}

# Sets outcome to "ended N" once the viewer has ended, "shown" once a
# window matches pattern, "gone" once none does (as wanted), pressing key
# once a second meanwhile, if given; to "hangs" when neither comes in 30 s.
await() {
    local wanted=$1 pattern=$2 key=${3:-} status
    for _ in $(seq 30); do
        if ! kill -0 "$viewer" 2>/dev/null; then
            status=0
            wait "$viewer" || status=$?
            viewer=
            outcome="ended $status"
            return
        fi
        # All of the list read: grep -q would end xwininfo by SIGPIPE.
        if xwininfo -root -tree | grep "$pattern" >/dev/null; then
            [ "$wanted" = shown ] && outcome=shown && return
        else
            [ "$wanted" = gone ] && outcome=gone && return
        fi
        [ -n "$key" ] && xdotool key "$key"
        sleep 1
    done
    outcome=hangs
}

# The viewer ended for want of something: status 1, and the reason,
# naming the limit to raise.
ended_for() {
    local what=$1 limit=$2
    if [ "$outcome" != "ended 1" ] || ! grep -q "(ulimit $limit)" "$work/said"; then
        fail "$what: $outcome"
        return
    fi
    echo "$what: ends with status 1 and says: $(cat "$work/said")"
}

main='"REVEvad":'
dialog='"Openen":'
for files in 8 16; do
    QT_QPA_PLATFORM=xcb prlimit --nofile=$files "$program" 2>"$work/said" &
    viewer=$!
    await shown "$main"
    ended_for "open files $files" -n
done

if [ "$(id -u)" -ne 0 ]; then
    echo "not root: the limit on processes is left out, as it needs a user of its own"
    exit $failed
fi
# A user of this run's own, unlike any other run's at the same time: the
# limit counts every process of the user.
user=$((60000 + $$ % 5000))
for processes in 1 4; do
    QT_QPA_PLATFORM=xcb prlimit --nproc=$processes setpriv --reuid=$user --regid=$user --clear-groups \
        env HOME="$work" "$program" 2>"$work/said" &
    viewer=$!
    what="processes $processes"
    await shown "$main"
    if [ "$outcome" = shown ]; then
        what="$what, at Ctrl+O"
        await shown "$dialog" ctrl+o
    fi
    if [ "$outcome" = shown ]; then
        # A program that hangs keeps a window that no key takes away.
        what="$what, the open dialog shown"
        await gone "$dialog" Escape
        [ "$outcome" = gone ] && await gone "$main" alt+F4
        [ "$outcome" = gone ] && await ended "no window"
        [ "$outcome" = "ended 0" ] && echo "$what: works, and ends when closed" || fail "$what, then closed: $outcome"
        continue
    fi
    ended_for "$what" -u
done
exit $failed
