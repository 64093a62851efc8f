#!/usr/bin/env bash
# Builds the Debian package from a clean checkout and checks it with
# lintian: the files git knows (tracked ones and new ones it does not
# ignore, as they stand) are copied into a fresh source folder, which
# dpkg-buildpackage builds as a binary package. The package's build runs
# the test suite unless DEB_BUILD_OPTIONS holds nocheck. Fails when lintian
# reports an error or a warning; prints the paths of the .deb and .changes.
#   scripts/package.sh [output folder, build/package unless given]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
out=$(realpath -m "${1:-build/package}")
version=$(dpkg-parsechangelog -S Version)
source=$out/revevader-$version

rm -rf "$out"
mkdir -p "$source"
git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do
        if [ -e "$file" ] || [ -L "$file" ]; then printf '%s\0' "$file"; fi
    done |
    tar --create --null --files-from=- --file=- | tar --extract --directory="$source"

(cd "$source" && dpkg-buildpackage -us -uc -b -Jauto >"$out/build.log" 2>&1) || {
    tail -50 "$out/build.log"
    echo "dpkg-buildpackage failed; its whole log: $out/build.log" >&2
    exit 1
}
changes=$(echo "$out"/revevader_"$version"_*.changes)
deb=$(echo "$out"/revevader_"$version"_*.deb)
echo "lintian -I --pedantic --show-overrides $(basename "$changes"):"
lintian -I --pedantic --show-overrides --fail-on error,warning "$changes"
echo "$deb"
echo "$changes"
