#!/usr/bin/env bash
# Part of test_depths.sh, run on a server of one depth (XVFB_SCREEN): the
# program shows its title, with no error, matching the golden image to the
# pixel: even the 8-bit colour map SDL sets up holds the title's colours.
set -euo pipefail
source "$E2E_DIR/lib.sh"

depth=${XVFB_SCREEN##*x}
UZU15_STDERR=$E2E_TMP/stderr start_uzu15
wait_screen title "the golden title at depth $depth" shows_title
close_and_expect_exit_0
[ ! -s "$E2E_TMP/stderr" ] || fail "at depth $depth the program wrote: $(cat "$E2E_TMP/stderr")"
echo "depth $depth: title shown"
