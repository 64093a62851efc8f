#!/usr/bin/env bash
# Checks the places of an installed viewer under a prefix (/usr in the
# package): the program in a folder of its own with Basis.trf beside it as
# a relative link into the data, a relative link to the program among the
# commands and nothing else there, and the manual page in English and
# Dutch.
#   places.sh <prefix>
set -uo pipefail
prefix=$1
status=0
fail() {
    echo "$prefix: $*"
    status=1
}

# A relative link, to the given target, that resolves to a regular file.
link() {
    local path=$1 target=$2
    if [ ! -L "$prefix/$path" ]; then
        fail "$path is no link"
    elif [ "$(readlink "$prefix/$path")" != "$target" ]; then
        fail "$path links to $(readlink "$prefix/$path"), not $target"
    elif [ ! -f "$prefix/$path" ]; then
        fail "$path links to nothing"
    fi
}

# A regular file, not a link.
file() {
    if [ -L "$prefix/$1" ] || [ ! -f "$prefix/$1" ]; then
        fail "$1 is no regular file"
    fi
}

program=lib/revevader/REVEVAD
file $program
if [ "$(head -c 4 "$prefix/$program" 2>/dev/null)" != $'\x7fELF' ] || [ ! -x "$prefix/$program" ]; then
    fail "$program is no executable program"
fi
file share/revevader/Basis.trf
link bin/REVEVAD ../lib/revevader/REVEVAD
link lib/revevader/Basis.trf ../../share/revevader/Basis.trf
commands=$(ls -A "$prefix/bin")
if [ "$commands" != REVEVAD ]; then
    fail "bin/ holds more than REVEVAD:" $commands
fi
for page in share/man/man1/REVEVAD.1 share/man/nl/man1/REVEVAD.1; do
    if [ ! -f "$prefix/$page" ] && [ ! -f "$prefix/$page.gz" ]; then
        fail "no manual page $page"
    fi
done
exit $status
