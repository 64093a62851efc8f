#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need:
# the package's Build-Depends in debian/control, which are what the viewer
# and its test suite need (a new one goes there), then what the other
# builds and the package's own checks add, and those named as arguments
# (a script's own tools). Idempotent: quiet when everything is there, one
# apt-get update otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
    libtsan2                     # the ThreadSanitizer build
    clang libclang-rt-14-dev     # the fuzz targets
    git dpkg-dev lintian         # building the package from a checkout, checking it
    "$@"
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
build_depends=true
if command -v dpkg-checkbuilddeps >/dev/null && dpkg-checkbuilddeps 2>/dev/null; then
    build_depends=false
fi

if ((${#missing[@]} > 0)) || $build_depends; then
    sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    what=("${missing[@]}")
    if $build_depends; then
        what+=("the Build-Depends of debian/control")
    fi
    echo "Installing: ${what[*]}"
    "${sudo[@]}" apt-get update -qq
    export DEBIAN_FRONTEND=noninteractive
    if ((${#missing[@]} > 0)); then
        "${sudo[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
    fi
    if $build_depends; then
        "${sudo[@]}" apt-get build-dep -y -qq ./ >/dev/null
    fi
    # A package that changes a font folder after fontconfig cached it
    # leaves that cache stale, and a program's fontconfig would then write
    # a cache of its own into the home.
    "${sudo[@]}" fc-cache --system-only
fi
