#!/usr/bin/env bash
# Runs one end-to-end test script against the real program on a private Xvfb
# server: run_under_xvfb.sh TEST_SCRIPT UZU15_BINARY
# The script gets DISPLAY, UZU15 (the binary) and the helpers of lib.sh.
#
# The server's screen is 1280 x 1024 at 24 bits unless the script asks for
# another with a line "# xvfb-screen: WIDTHxHEIGHTxDEPTH", or XVFB_SCREEN
# says so (for a test that runs a part of itself on several screens).
# With E2E_KEEP naming a folder, the test's screenshots and the images it
# compared them with are copied there at its end.
set -euo pipefail
script=$1
export UZU15=$2
export E2E_DIR=$(cd "$(dirname "$0")" && pwd)
export E2E_TMP=$(mktemp -d)

screen=${XVFB_SCREEN:-$(sed -n 's/^# xvfb-screen: *//p' "$script" | head -n 1)}
screen=${screen:-1280x1024x24}

# Xvfb picks a free display and tells us which on the descriptor we give it.
exec 3< <(Xvfb -displayfd 1 -screen 0 "$screen" -nolisten tcp 2>"$E2E_TMP/xvfb.log")
xvfb_pid=$!
read -r -t 10 display <&3 || { echo "Xvfb did not start" >&2; cat "$E2E_TMP/xvfb.log" >&2; exit 1; }
export DISPLAY=:$display
cleanup() {
  [ -z "${E2E_KEEP:-}" ] || cp -r "$E2E_TMP/." "$E2E_KEEP/"
  kill "$xvfb_pid" 2>/dev/null || true
  pkill -f "Xvfb -displayfd 1 .*" -P $$ 2>/dev/null || true
  rm -rf "$E2E_TMP"
}
trap cleanup EXIT
bash "$script"
