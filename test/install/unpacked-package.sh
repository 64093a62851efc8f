#!/usr/bin/env bash
# Builds the Debian package with scripts/package.sh, which fails on any
# error or warning of lintian, and unpacks it into a fresh folder, as
# dpkg would install it. The package's build leaves out its checks: the
# test command that runs this runs the suite anyway.
#   unpacked-package.sh <source> <work folder>
set -euo pipefail
source=$1
work=$2
DEB_BUILD_OPTIONS="nocheck ${DEB_BUILD_OPTIONS:-}" "$source/scripts/package.sh" "$work"
dpkg-deb -x "$work"/revevader_*.deb "$work/root"
