#!/usr/bin/env bash
# A seeded random flood on the Linux program under a window manager
# (openbox): keys, clicks inside and outside, HELP, full screen on and off,
# resizes (tests/e2e/flood_lib.sh). Afterwards FILES must show its listing,
# OFF must end the program with exit code 0, it must have written nothing on
# stderr, and its resident memory must have stayed within the bound below.
#   FLOOD_SECONDS (default 60), FLOOD_SEED: see flood_lib.sh.
set -euo pipefail
source "$E2E_DIR/lib.sh"
source "$E2E_DIR/flood_lib.sh"

# Measured on a loaded 2-core machine: a peak of 17 160 to 17 320 KiB over
# floods of 30 and 60 s (12 500 KiB at the title); the bound is about twice
# that.
readonly RESIDENT_BOUND_KIB=32768

focus_top() {
  timeout 5 xdotool windowactivate --sync "$1" 2>/dev/null
}
resize_main() {
  xdotool windowsize "$WID" "$1" "$2"
}

start_openbox
trap 'kill $OPENBOX_PID 2>/dev/null || true' EXIT
UZU15_STDERR=$E2E_TMP/stderr start_uzu15
echo "resident memory at the start: $(resident_kib) KiB"
flood
expect_answers_after_flood "$RESIDENT_BOUND_KIB"
[ ! -s "$E2E_TMP/stderr" ] || fail "the program wrote on stderr: $(head -c 2000 "$E2E_TMP/stderr")"
echo "PASS"
