#!/usr/bin/env bash
# The main window resized under a window manager (openbox), at the default
# scaling: at its own size it is whole (2x on this screen); resized to
# 1500 x 1000 it shows the title at 1500 / 640 = 2.34x, 1500 x 960 from
# y = 20, exactly as the in-memory golden title-sharp-1500x960.png
# (tests/unit/sharp_full_screen_test.cpp), the blinking cursor's cell aside,
# black above and below. The help window then takes the same factor, and
# follows it when the main window is resized again; a click acts on the dot
# under it: one dot left of the OK box leaves it open, the OK box's first
# column closes it.
# xvfb-screen: 1920x1080x24
set -euo pipefail
source "$E2E_DIR/lib.sh"

start_openbox
trap 'kill $OPENBOX_PID 2>/dev/null || true' EXIT

# The cursor's dots 476 to 483 across and 288 to 303 down cover picture
# pixels 1115 to 1134 and 674 to 711, a pixel more either way taken with
# them, as in full screen (sharp_fullscreen_case.sh).
SHARP_CURSOR="1114,673 1135,712"

# Check: PNG $1 of the main window is 1500 x 1000, the golden sharp title
# from y = 20 (its cursor's cell aside) and black above and below it.
shows_sharp_title_resized() {
  local shot=$1 size
  size=$(identify -format '%wx%h' "$shot")
  [ "$size" = 1500x1000 ] || { SEEN="a screenshot of $size"; return 1; }
  matches_image "$shot" "$E2E_TMP/black_band.ppm" 0 0 || { SEEN="above: $SEEN"; return 1; }
  matches_image "$shot" "$E2E_TMP/black_band.ppm" 0 980 || { SEEN="below: $SEEN"; return 1; }
  matches_image "$shot" "$GOLDEN/title-sharp-1500x960.png" 0 20 "$SHARP_CURSOR"
}
convert -size 1500x20 xc:black "$E2E_TMP/black_band.ppm"

start_uzu15
wait_for "$SCREEN_SECONDS" "the main window at 2x" has_size "$WID" 1280 820
wait_screen whole "the title at 2x, not resized" shows_title_centred 1280 820 2
# At the top left, so that the larger window stays on the screen, where
# every pixel of it can be read back.
xdotool windowmove "$WID" 0 0
wait_for 5 "the main window at the top left" has_geometry "$WID" "0 0 1280 820"
resize_window "$WID" 1500 1000
wait_screen sharp "the golden sharp title at 2.34x in the resized window" shows_sharp_title_resized

# The help window at the main window's factor: 376 x 208 dots at
# 1500 / 640 across and 960 / 410 down.
press space
type_keys "help"
press Return
wait_help_window
wait_for 5 "the help window at 2.34x" has_size "$HELP_ID" 881 487
# The screen pixel at the middle of the help window's image dot ($1, $2),
# the help window being $3 x $4 pixels. The image lies 2 dots in.
help_dot() {
  local x y
  read -r x y _ _ <<<"$(window_geometry "$HELP_ID")"
  echo $((x + (2 * ($1 + 2) + 1) * $3 / (2 * 376))) $((y + (2 * ($2 + 2) + 1) * $4 / (2 * 208)))
}
# The OK box is image dots 298 to 363 across and 164 to 194 down. A click
# one dot left of it does nothing. The main window resized once more,
# to 1400 x 1000 (1400 x 896, 2.19x), shows that the click was handled
# first (events come in order), and takes the help window to that factor.
# shellcheck disable=SC2046  # x and y
click_at $(help_dot 297 180 881 487)
resize_window "$WID" 1400 1000
wait_for 5 "the help window, still open after a click beside the OK box, at 2.19x" has_size "$HELP_ID" 822 454
# shellcheck disable=SC2046
click_at $(help_dot 298 180 822 454)
wait_window_gone "$HELP_ID" "a click in the OK box's first column"

close_and_expect_exit_0
echo "sharp resize: ok"
