#!/usr/bin/env bash
# Where Windows gives no window (here Wine without a display to put one on),
# the program says so on stderr and ends with exit code 1 before the game
# starts, rather than running on against a window nobody sees.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

env -u DISPLAY -u WAYLAND_DISPLAY "$UZU15" 2>"$E2E_TMP/stderr" &
UZU15_PID=$!
wait_exit
[ "$EXIT_CODE" = 1 ] || { cat "$E2E_TMP/stderr" >&2; fail "without a window the program ended with $EXIT_CODE, not 1"; }
grep -q "^uzu15: Windows cannot open a window" "$E2E_TMP/stderr" ||
  { cat "$E2E_TMP/stderr" >&2; fail "without a window the program did not say so"; }
echo "no window: $(grep '^uzu15: ' "$E2E_TMP/stderr")"
