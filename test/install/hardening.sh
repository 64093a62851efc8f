#!/usr/bin/env bash
# Fails when hardening-check finds a protection missing from a program
# ("no"); "unknown" is where it finds nothing to protect. Its check of
# control-flow protection reads a mark that the linker drops when any part
# lacks it, and Debian 12's start files (crti.o, Scrt1.o of libc6-dev) carry
# none, so on Debian 12 it says "no" for every program (/usr/bin/ls too).
# Here the program's own code is checked instead: compiled with
# -fcf-protection, each of its functions that can be called from elsewhere
# begins with endbr64 (a thousand and more), where the start files bring
# three.
#   hardening.sh <program>
set -euo pipefail
program=$1
report=$(hardening-check --nocfprotection "$program") || {
    echo "$report"
    exit 1
}
echo "$report"
marks=$(objdump -d --no-show-raw-insn -j .text "$program" | grep -c endbr64 || true)
echo " Functions that begin with endbr64: $marks"
if ((marks < 100)); then
    echo "the program is not compiled with -fcf-protection"
    exit 1
fi
