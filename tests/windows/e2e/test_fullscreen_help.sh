#!/usr/bin/env bash
# F11 typed into the help window switches the main window's full screen, not
# the help window's: on the 1280 x 1024 screen the main window takes it all
# at 2x, and the help window follows its scale, centred over its picture and
# above it. Its OK box at that scale closes it; F11 from the main window then
# puts the main window back at 1x.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

# Waits up to 20 s until window $1 stands at "X Y WIDTH HEIGHT" $2.
wait_geometry() {
  local id=$1 want=$2 what=$3 deadline=$((SECONDS + 20)) now=
  while now=$(window_geometry "$id" 2>/dev/null); [ "$now" != "$want" ]; do
    expect_alive "$what"
    [ $SECONDS -lt $deadline ] || fail "$what: window $id at '$now', never at '$want'"
    sleep 0.1
  done
}

start_uzu15_wine
wait_geometry "$WID" "320 307 640 410" "the main window at 1x"
press space
type_keys "help"
press Return
help_id=$(timeout 20 bash -c "until xdotool search --onlyvisible --classname uzu15 | grep -vx '$WID' | grep .; do
  sleep 0.1; done" | head -n 1) || fail "the help window did not appear"
wait_geometry "$help_id" "452 408 376 208" "the help window at 1x"

press F11
wait_geometry "$WID" "0 0 1280 1024" "F11 in the help window: the main window in full screen"
# (640 - 376) / 2 and 102 + (410 - 208) / 2 image pixels, at 2x.
wait_geometry "$help_id" "264 304 752 416" "F11 in the help window: the help window at 2x"
deadline=$((SECONDS + 20))
until
  window_shot "$E2E_TMP/help.png" "$help_id"
  convert "$E2E_TMP/help.png" -sample "376x208!" "$E2E_TMP/help_shrunk.png"
  diff=$(png_difference "$E2E_TMP/help_shrunk.png" "$E2E_DIR/../golden/help.png")
  [ "$diff" = 0 ]
do
  [ $SECONDS -lt $deadline ] || fail "the help window at 2x, shrunk, differs from the golden image in $diff pixels"
  sleep 0.2
done

xdotool mousemove $((264 + (2 + 330) * 2)) $((304 + (2 + 180) * 2)) click 1
timeout 20 bash -c "while xwininfo -id $help_id 2>/dev/null | grep -q IsViewable; do sleep 0.1; done" ||
  fail "one click on the OK box at 2x did not close the help window"
[ "$(window_geometry "$WID")" = "0 0 1280 1024" ] || fail "closing the help window left full screen"

press F11
wait_geometry "$WID" "320 307 640 410" "F11 from the main window: back at 1x"
wm_close
wait_exit 20
[ "$EXIT_CODE" = 0 ] || fail "the program ended with $EXIT_CODE"
echo "full screen with the help window: ok"
