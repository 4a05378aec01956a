#!/usr/bin/env bash
# Windows resized from outside, as a tiling window manager or xdotool does:
# in a smaller window the image is cut off at the right and bottom, in a
# larger one it stands centred on black, and back at its own size it is
# whole again. The program draws safely at every size and goes on running;
# the help window likewise.
# xvfb-screen: 2560x1600x24
set -euo pipefail
source "$E2E_DIR/lib.sh"

GOLDEN="$E2E_DIR/../golden"
CURSOR_CELL="476,288 483,303"

# Screenshot $1 of the main window, whose image's top-left is at ($2, $3),
# shows the title screen exactly there (the blinking cursor's cell aside).
expect_title_at() {
  local shot=$1 x=$2 y=$3
  convert "$shot" -crop "640x410+$x+$y" +repage "$E2E_TMP/image.png"
  paint_black "$E2E_TMP/image.png" "$E2E_TMP/image_masked.png" "$CURSOR_CELL"
  local diff
  diff=$(png_difference "$E2E_TMP/image_masked.png" "$GOLDEN/title.png")
  [ "$diff" = 0 ] || fail "$4: the title differs from the golden image in $diff pixels"
}

# At 1x, which this screen would not choose by itself.
start_uzu15 --scale=1
xdotool windowmove "$WID" 0 0
sleep 0.3

# Smaller than the image: its top-left part.
resize_window "$WID" 100 60
expect_alive "resized to 100x60"
window_shot "$E2E_TMP/small.png"
convert "$GOLDEN/title.png" -crop 100x60+0+0 +repage "$E2E_TMP/golden_small.png"
diff=$(png_difference "$E2E_TMP/small.png" "$E2E_TMP/golden_small.png")
[ "$diff" = 0 ] || fail "the 100x60 window differs from the title's top-left in $diff pixels"

# Larger: centred, black around it.
resize_window "$WID" 2000 1500
expect_alive "resized to 2000x1500"
window_shot "$E2E_TMP/large.png"
expect_title_at "$E2E_TMP/large.png" 680 545 "2000x1500"
lit=$(lit_outside "$E2E_TMP/large.png" "680,545 1319,954")
[ "$lit" = 0 ] || fail "in the 2000x1500 window $lit pixels around the image are not black"

# Back to its own size: whole again, and it still takes keys.
resize_window "$WID" 640 410
expect_alive "resized back to 640x410"
window_shot "$E2E_TMP/back.png"
expect_title_at "$E2E_TMP/back.png" 0 0 "back at 640x410"

# The help window, resized the same ways, closes with a click in its OK box.
press space
type_keys "help"
press Return
wait_help_window
xdotool windowmove "$HELP_ID" 0 0
sleep 0.3
for size in "100 60" "1000 700" "376 208"; do
  # shellcheck disable=SC2086
  resize_window "$HELP_ID" $size
  expect_alive "help window resized to ${size/ /x}"
done
window_shot "$E2E_TMP/help.png" "$HELP_ID"
diff=$(png_difference "$E2E_TMP/help.png" "$GOLDEN/help.png")
[ "$diff" = 0 ] || fail "the help window back at its size differs from the golden image in $diff pixels"
xdotool mousemove $((2 + 330)) $((2 + 180))
sleep 0.1
xdotool click 1
timeout 5 bash -c "while xwininfo -id $HELP_ID >/dev/null 2>&1; do sleep 0.05; done" ||
  fail "a click in the OK box did not close the help window"

wm_close
wait_exit 5
[ "$EXIT_CODE" = 0 ] || fail "the program ended with $EXIT_CODE"
echo "resize: ok"
