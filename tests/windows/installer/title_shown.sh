#!/usr/bin/env bash
# The title check on the program the installer put in place, run by
# run_e2e.sh like the end-to-end tests: the title as the golden image shows
# it, then the window closed as a window manager closes it, which ends the
# program with exit code 0.
set -euo pipefail
source "$(dirname "$0")/../e2e/lib.sh"
export LC_ALL=C

start_uzu15_wine
deadline=$((SECONDS + 30))
until
  window_shot "$E2E_TMP/title.png"
  paint_black "$E2E_TMP/title.png" "$E2E_TMP/title_masked.png" "476,288 483,303"
  diff=$(png_difference "$E2E_TMP/title_masked.png" "$E2E_DIR/../golden/title.png")
  [ "$diff" = 0 ]
do
  [ $SECONDS -lt $deadline ] || fail "the installed program's title differs from tests/golden/title.png in $diff pixels"
  sleep 0.2
done
wm_close
wait_exit 30
[ "$EXIT_CODE" = 0 ] || fail "closing the installed program's window ended it with $EXIT_CODE"
echo "the installed program shows the title"
