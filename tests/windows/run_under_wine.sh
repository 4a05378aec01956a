#!/usr/bin/env bash
# Runs a Windows program under Wine on a private Xvfb server, in a prefix made
# by make_wine_prefix.sh, and exits with the program's exit code:
#   run_under_wine.sh PREFIX PROGRAM.exe [ARGUMENTS...]
# The tests' cross-compiling emulator. Wine runs of one prefix must not
# overlap (CTest's RESOURCE_LOCK wine): the server is stopped at the end so
# that the next run starts on its own display.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
prefix=$1
shift
[ -f "$prefix/system.reg" ] || { echo "no Wine prefix in $prefix (make_wine_prefix.sh)" >&2; exit 1; }
source "$here/wine_env.sh" "$prefix"
export XVFB_TMP=$(mktemp -d)
trap 'wineserver -k 2>/dev/null || true; kill "$xvfb_pid" 2>/dev/null || true; rm -rf "$XVFB_TMP"' EXIT
source "$here/start_xvfb.sh"

status=0
wine "$@" || status=$?
exit $status
