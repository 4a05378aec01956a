#!/usr/bin/env bash
# F11 while the help window is open switches the main window's full screen,
# not the help window's: on a 1280 x 1024 screen without a window manager the
# main window takes the whole screen at 2x, and the help window follows its
# scale, centred over its picture and above it. Clicking its OK box at that
# scale closes it; F11 from the main window then puts both back at 1x.
# xvfb-screen: 1280x1024x24
set -euo pipefail
source "$E2E_DIR/lib.sh"

# Waits up to 10 s until window $1 stands at "X Y WIDTH HEIGHT" $2.
wait_geometry() {
  local id=$1 want=$2 what=$3 deadline=$((SECONDS + 10)) now=
  while now=$(window_geometry "$id" 2>/dev/null); [ "$now" != "$want" ]; do
    expect_alive "$what"
    [ $SECONDS -lt $deadline ] || fail "$what: window $id at '$now', never at '$want'"
    sleep 0.05
  done
}

# Waits up to 10 s until the help window shows the golden help image at
# scale $1, every pixel an N x N block.
wait_help_at() {
  local n=$1 what=$2 deadline=$((SECONDS + 10)) diff=
  while :; do
    window_shot "$E2E_TMP/help.png" "$HELP_ID"
    convert "$E2E_TMP/help.png" -sample "376x208!" "$E2E_TMP/help_shrunk.png"
    diff=$(png_difference "$E2E_TMP/help_shrunk.png" "$E2E_DIR/../golden/help.png")
    [ "$diff" = 0 ] && break
    expect_alive "$what"
    [ $SECONDS -lt $deadline ] || fail "$what: the help window never showed the golden help at ${n}x ($diff pixels differ)"
    sleep 0.1
  done
}

start_uzu15
wait_geometry "$WID" "320 307 640 410" "the main window at 1x"
press space
type_keys "help"
press Return
wait_help_window
wait_geometry "$HELP_ID" "452 408 376 208" "the help window at 1x"

press F11
wait_geometry "$WID" "0 0 1280 1024" "F11 with the help window open: the main window in full screen"
# (640 - 376) / 2 and 102 + (410 - 208) / 2 image pixels, at 2x.
wait_geometry "$HELP_ID" "264 304 752 416" "F11 with the help window open: the help window at 2x"
wait_help_at 2 "F11 with the help window open"

# The OK box, image pixel (330, 180), at 2x.
xdotool mousemove --window "$HELP_ID" $(((2 + 330) * 2)) $(((2 + 180) * 2)) click 1
deadline=$((SECONDS + 10))
while xdotool search --onlyvisible --classname uzu15 | grep -qx "$HELP_ID"; do
  expect_alive "clicking OK at 2x"
  [ $SECONDS -lt $deadline ] || fail "clicking OK at 2x did not close the help window"
  sleep 0.05
done
[ "$(window_geometry "$WID")" = "0 0 1280 1024" ] || fail "closing the help window left full screen"

press F11
wait_geometry "$WID" "320 307 640 410" "F11 from the main window: back at 1x"
wm_close
wait_exit 5
[ "$EXIT_CODE" = 0 ] || fail "the program ended with $EXIT_CODE"
echo "full screen with the help window: ok"
