# --fullscreen on a 1920 x 1080 screen without a window manager, at the
# default scaling: the title at 1685 / 640 = 2.63x, 1685 x 1080 from x = 117,
# is the in-memory front end's golden title-sharp-1685x1080.png
# (tests/unit/sharp_full_screen_test.cpp) to the byte, and the 117 columns
# left of it and the 118 right of it are black. The blinking cursor's cell is
# left out of the comparison, in both images: its dots 476 to 483 across and
# 288 to 303 down cover picture pixels 1253 to 1274 and 758 to 800, a pixel
# more either way taken with them. The same for both desktop programs (each
# test_sharp_fullscreen.sh).
SHARP_X=117
SHARP_CURSOR="1252,757 1275,801"

# Check: PNG $1 of the main window is the whole screen, the golden sharp
# title at x = 117 (its cursor's cell aside) and black beside it.
shows_sharp_title() {
  local shot=$1 size
  size=$(identify -format '%wx%h' "$shot")
  [ "$size" = 1920x1080 ] || { SEEN="a screenshot of $size"; return 1; }
  matches_image "$shot" "$E2E_TMP/black_left.ppm" 0 0 || { SEEN="left margin: $SEEN"; return 1; }
  matches_image "$shot" "$E2E_TMP/black_right.ppm" $((SHARP_X + 1685)) 0 || { SEEN="right margin: $SEEN"; return 1; }
  matches_image "$shot" "$GOLDEN/title-sharp-1685x1080.png" "$SHARP_X" 0 "$SHARP_CURSOR"
}

check_sharp_fullscreen() {
  convert -size "${SHARP_X}x1080" xc:black "$E2E_TMP/black_left.ppm"
  convert -size "$((1920 - SHARP_X - 1685))x1080" xc:black "$E2E_TMP/black_right.ppm"
  start_uzu15 --fullscreen
  wait_for "$SCREEN_SECONDS" "--fullscreen: the main window over the whole screen" has_geometry "$WID" "0 0 1920 1080"
  wait_screen sharp "--fullscreen: the golden sharp title at 2.63x, centred on black" shows_sharp_title
  close_and_expect_exit_0
}
