#!/usr/bin/env bash
# Windows resized from outside, as a tiling window manager or xdotool does:
# in a smaller window the image is cut off at the right and bottom, in a
# larger one it stands centred on black, and back at its own size it is
# whole again. The program draws safely at every size and goes on running;
# the help window likewise.
# xvfb-screen: 2560x1600x24
set -euo pipefail
source "$E2E_DIR/lib.sh"

# At 1x, which this screen would not choose by itself.
start_uzu15 --scale=1
xdotool windowmove "$WID" 0 0
wait_for 5 "the main window at the top left" has_geometry "$WID" "0 0 640 410"
wait_screen title "the title" shows_title

# Smaller than the image: its top-left part.
convert "$GOLDEN/title.png" -crop 100x60+0+0 +repage "$E2E_TMP/golden_small.png"
resize_window "$WID" 100 60
wait_screen small "the title's top-left in a 100x60 window" matches_image "$E2E_TMP/golden_small.png" 0 0

# Larger: centred, black around it.
resize_window "$WID" 2000 1500
wait_screen large "the title centred in a 2000x1500 window" shows_title_centred 2000 1500 1

# Back to its own size: whole again, and it still takes keys.
resize_window "$WID" 640 410
wait_screen back "the title back at 640x410" shows_title

# The help window, resized the same ways, closes with a click in its OK box.
press space
type_keys "help"
press Return
wait_help_window
xdotool windowmove "$HELP_ID" 0 0
wait_for 5 "the help window at the top left" has_geometry "$HELP_ID" "0 0 376 208"
resize_window "$HELP_ID" 100 60
resize_window "$HELP_ID" 1000 700
SHOT_OF=$HELP_ID wait_screen help_large "the help image centred in a 1000x700 window" \
  matches_image "$GOLDEN/help.png" 312 246
resize_window "$HELP_ID" 376 208
SHOT_OF=$HELP_ID wait_screen help "the help window back at its size" matches_image "$GOLDEN/help.png" 0 0
click_at $((2 + 330)) $((2 + 180))
wait_window_gone "$HELP_ID" "a click in the OK box"

close_and_expect_exit_0
echo "resize: ok"
