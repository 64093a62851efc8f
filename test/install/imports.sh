#!/usr/bin/env bash
# Fails when a program imports a call that writes into, cuts short, makes,
# links, renames or removes a file or folder: the viewer writes no file,
# so it links no such call. Reads each program's own dynamic imports, not
# those of the libraries it loads (Qt's own may well have them).
#   imports.sh <program>...
set -euo pipefail
forbidden=" pwrite pwrite64 ftruncate ftruncate64 truncate truncate64 unlink unlinkat rename renameat renameat2
    mkdir mkdirat rmdir link linkat symlink symlinkat creat creat64 "
status=0
for program in "$@"; do
    found=
    # Each line: the name, with its version after an @, then U.
    for name in $(nm --dynamic --undefined-only --format=posix "$program" | sed 's/[@ ].*//'); do
        case "$forbidden" in *[[:space:]]"$name"[[:space:]]*) found="$found $name" ;; esac
    done
    if [ -n "$found" ]; then
        echo "$program imports:$found"
        status=1
    fi
done
exit "$status"
