#!/usr/bin/env bash
# Starts the installed viewer as its desktop entry does, on the X display
# that on-x-display.sh gives it, and checks that the class of its main
# window is the entry's StartupWMClass, by which a desktop ties the window
# to the entry. With a table, the viewer runs under strace, and the test
# also checks that it opened Basis.trf in the folder the program really
# lies in (bin/ holds a link to it) and read the table's bytes from the
# given file.
#   window-class.sh <prefix> <desktop entry> [table]
set -euo pipefail
prefix=$1
entry=$2
table=${3:-}
expected=$(sed -n 's/^StartupWMClass=//p' "$entry")
command=$(sed -n 's/^Exec=//p' "$entry")
if [ -z "$expected" ] || [ -z "$command" ]; then
    echo "$entry names no StartupWMClass or Exec"
    exit 1
fi

source "$(dirname "$0")/../gui/background-process.sh"
log=$work/log
trace=$work/trace
mkdir "$trace"

run=()
if [ -n "$table" ]; then
    # -y names the file behind each descriptor, as the kernel resolved it.
    # A file for each thread: in one file a call that another thread's
    # call interrupts is split over two lines, which the greps would miss.
    run=(strace -ff -qq --seccomp-bpf -y -e trace=openat,read,pread64,newfstatat,statx -o "$trace/thread")
fi
QT_QPA_PLATFORM=xcb "${run[@]}" "$prefix/bin/$command" 2>"$log" &
background=$!
# xwininfo lists each window as: id "title": ("instance" "class") geometry
window=
for _ in $(seq 300); do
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
[ -n "$table" ] || exit 0

# The viewer read its table before it showed the window. Ending it by the
# id its window names ends strace too, which then has written everything.
pid=$(xprop -id "$(awk '{ print $1 }' <<<"$window")" _NET_WM_PID | sed -n 's/.* = //p')
kill "$pid"
wait "$background" || true
background=
beside=$(dirname "$(readlink -f "$prefix/bin/$command")")/Basis.trf
real=$(readlink -f "$table")
calls=$(cat "$trace"/thread.*)
if ! grep -F "\"$beside\", O_RDONLY" <<<"$calls" | grep -qE ' = [0-9]+<'; then
    echo "the viewer never opened $beside; what it tried:"
    grep -F Basis.trf <<<"$calls" || true
    exit 1
fi
if ! grep -E '^(read|pread64)\(.* = [1-9][0-9]*$' <<<"$calls" | grep -qF "<$real>, "; then
    echo "the viewer opened $beside but read nothing of $real"
    exit 1
fi
echo "table read from $real through $beside"
