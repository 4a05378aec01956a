#!/usr/bin/env bash
# Part of test_depths.sh, run on a server of one depth (XVFB_SCREEN): the
# program shows its title, with no error, matching the golden image to the
# pixel: even the 8-bit colour map SDL sets up holds the title's colours.
set -euo pipefail
source "$E2E_DIR/lib.sh"

depth=${XVFB_SCREEN##*x}
UZU15_STDERR=$E2E_TMP/stderr start_uzu15
sleep 0.5
expect_alive "at depth $depth"
window_shot "$E2E_TMP/title.png"
paint_black "$E2E_TMP/title.png" "$E2E_TMP/title_masked.png" "476,288 483,303"
diff=$(png_difference "$E2E_TMP/title_masked.png" "$E2E_DIR/../golden/title.png")
[ "$diff" = 0 ] || fail "at depth $depth the title differs from the golden image in $diff pixels"
wm_close
wait_exit 5
[ "$EXIT_CODE" = 0 ] || fail "at depth $depth the program ended with $EXIT_CODE"
[ ! -s "$E2E_TMP/stderr" ] || fail "at depth $depth the program wrote: $(cat "$E2E_TMP/stderr")"
echo "depth $depth: title shown"
