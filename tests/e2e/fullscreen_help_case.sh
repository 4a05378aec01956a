# F11 while the help window is open switches the main window's full screen,
# not the help window's: on a 1280 x 1024 screen without a window manager the
# main window takes the whole screen at 2x, and the help window follows its
# scale, centred over its picture and above it. Clicking its OK box at that
# scale closes it; F11 from the main window then puts it back at 1x. The
# same for both desktop programs (each test_fullscreen_help.sh).
check_fullscreen_help() {
  start_uzu15
  wait_for "$SCREEN_SECONDS" "the main window at 1x" has_geometry "$WID" "320 307 640 410"
  press space
  type_keys "help"
  press Return
  wait_help_window
  wait_for "$SCREEN_SECONDS" "the help window at 1x" has_geometry "$HELP_ID" "452 408 376 208"

  press F11
  wait_for "$SCREEN_SECONDS" "F11 with the help window open: the main window in full screen" \
    has_geometry "$WID" "0 0 1280 1024"
  # (640 - 376) / 2 and 102 + (410 - 208) / 2 image pixels, at 2x.
  wait_for "$SCREEN_SECONDS" "F11 with the help window open: the help window at 2x" \
    has_geometry "$HELP_ID" "264 304 752 416"
  SHOT_OF=$HELP_ID wait_screen help "F11 with the help window open: the golden help at 2x" shows_help_at 2

  # The OK box, image pixel (330, 180), at 2x.
  click_at $((264 + (2 + 330) * 2)) $((304 + (2 + 180) * 2))
  wait_window_gone "$HELP_ID" "a click on the OK box at 2x" unmapped
  has_geometry "$WID" "0 0 1280 1024" || fail "closing the help window left full screen (the main window at $SEEN)"

  press F11
  wait_for "$SCREEN_SECONDS" "F11 from the main window: back at 1x" has_geometry "$WID" "320 307 640 410"
  close_and_expect_exit_0
}
