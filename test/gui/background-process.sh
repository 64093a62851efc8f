# Sourced by the scripts that start a process in the background: gives a
# scratch folder $work, and at exit ends the process whose pid is in
# $background, if any, and removes the folder.
work=$(mktemp -d)
background=
end_background() {
    if [ -n "$background" ]; then
        kill "$background" 2>/dev/null || true
        wait "$background" 2>/dev/null || true
    fi
    background=
}
trap 'end_background; rm -rf "$work"' EXIT
