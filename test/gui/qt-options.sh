#!/usr/bin/env bash
# The program takes no command line, Qt's own options included: started
# with -reverse, -style, -platform, -qwindowtitle and -qwindowgeometry, its
# main window is, to the pixel, the one it shows when started plainly. Runs
# on the X display that on-x-display.sh gives it.
#   qt-options.sh <program>
set -euo pipefail
program=$1
source "$(dirname "$0")/background-process.sh"

# Starts the program with the given arguments and writes a picture of its
# main window to the file $1: once the window has looked the same for a
# second, or, given a picture $2 to match, as soon as it looks like that.
picture() {
    local out=$1 match=$2
    shift 2
    QT_QPA_PLATFORM=xcb "$program" "$@" 2>"$work/viewer.log" &
    background=$!
    local window= same=0
    for _ in $(seq 100); do
        # xwininfo lists each window as: id "title": ("instance" "class") geometry
        window=$(xwininfo -root -tree | sed -n 's/^ *\(0x[0-9a-f]*\) "REVEvad": (.*/\1/p' | head -1)
        if [ -n "$window" ] && xwd -silent -id "$window" -out "$work/now" 2>/dev/null; then
            if [ -n "$match" ] && cmp -s "$work/now" "$match"; then
                mv "$work/now" "$out"
                break
            elif [ -z "$match" ] && [ -e "$out" ] && cmp -s "$work/now" "$out"; then
                same=$((same + 1))
                [ "$same" -ge 5 ] && break
            else
                same=0
            fi
            mv "$work/now" "$out"
        fi
        sleep 0.2
    done
    end_background
    if [ -z "$window" ]; then
        echo "no main window titled REVEvad appeared with: $*; the viewer said:"
        cat "$work/viewer.log"
        exit 1
    fi
}

picture "$work/plain.xwd" ""
options=(-reverse -style windows -platform offscreen -qwindowtitle Fout -qwindowgeometry 200x100+5+5)
picture "$work/options.xwd" "$work/plain.xwd" "${options[@]}"
if ! cmp -s "$work/plain.xwd" "$work/options.xwd"; then
    echo "started with ${options[*]}, the main window differs from a plain start"
    exit 1
fi
echo "the main window is the same with ${options[*]}"
