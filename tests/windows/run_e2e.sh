#!/usr/bin/env bash
# Runs one end-to-end test script of the Windows program under Wine on a
# private Xvfb server, in a prefix made by make_wine_prefix.sh:
#   run_e2e.sh PREFIX TEST_SCRIPT UZU15_EXE
# The script gets what tests/e2e/run_under_xvfb.sh gives the Linux ones
# (DISPLAY, E2E_DIR, E2E_TMP, and UZU15, here a launcher that runs the .exe
# under Wine) and WM_CLOSE and DRAW_CELLS from the environment, on a screen of
# 1280 x 1024 at 24 bits unless the script asks for another with a line
# "# xvfb-screen: WIDTHxHEIGHTxDEPTH".
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
prefix=$1 script=$2 exe=$3
[ -f "$prefix/system.reg" ] || { echo "no Wine prefix in $prefix (make_wine_prefix.sh)" >&2; exit 1; }
source "$here/wine_env.sh" "$prefix"
export E2E_DIR=$(cd "$here/../e2e" && pwd)
export E2E_TMP=$(mktemp -d)
export XVFB_TMP=$E2E_TMP
XVFB_SCREEN=$(sed -n 's/^# xvfb-screen: *//p' "$script" | head -n 1)
trap 'wineserver -k 2>/dev/null || true; kill "$xvfb_pid" 2>/dev/null || true; rm -rf "$E2E_TMP"' EXIT
source "$here/start_xvfb.sh"

# Wine runs the program in its own process: its id and exit code are the
# program's.
export UZU15=$E2E_TMP/uzu15
# The program itself, for a test that starts it otherwise than from a shell.
export UZU15_EXE=$exe
printf '#!/bin/sh\nexec wine "%s" "$@"\n' "$exe" >"$UZU15"
chmod +x "$UZU15"
bash "$script"
