#!/usr/bin/env bash
# Runs a command as a client of a Wayland compositor, weston, and ends
# weston after it; exits as the command. Weston draws into a window on the
# X display that on-x-display.sh gives it: its headless backend has no
# seat, and without one a client has no keyboard, no clipboard and no
# active window (Qt 6.4 even crashes on the first key). The command talks
# Wayland only. It may run as another user (clean_session as root does):
# the compositor's socket is open to all.
#   on-wayland.sh <command> [argument]...
set -euo pipefail
source "$(dirname "$0")/background-process.sh"
chmod 755 "$work"

XDG_RUNTIME_DIR=$work weston --backend=x11-backend.so --socket=wayland-0 --idle-time=0 --width=1024 \
    --height=768 >"$work/weston.log" 2>&1 &
background=$!
for _ in $(seq 300); do
    [ -S "$work/wayland-0" ] && break
    sleep 0.1
done
if [ ! -S "$work/wayland-0" ]; then
    echo "weston did not start:"
    cat "$work/weston.log"
    exit 1
fi
chmod 666 "$work/wayland-0"
WAYLAND_DISPLAY=$work/wayland-0 QT_QPA_PLATFORM=wayland "$@"
