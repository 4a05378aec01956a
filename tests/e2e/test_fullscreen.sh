#!/usr/bin/env bash
# Full screen on a 1920 x 1080 screen without a window manager: F11 and
# Alt+Enter switch it on and off. With --scaling=integer the title stands in
# full screen at the largest whole scale that fits (2), centred on black,
# exactly as the plain golden enlarged; leaving it puts the window back at
# its size and place. The keys make no character: the title stays (any
# character would switch the machine on). --fullscreen starts in full screen.
# The sharp picture full screen shows by default is the in-memory front
# end's to check (tests/unit/sharp_full_screen_test.cpp).
# xvfb-screen: 1920x1080x24
set -euo pipefail
source "$E2E_DIR/lib.sh"

# Checks of a screenshot of the main window.
full_screen_title() { has_geometry "$WID" "0 0 1920 1080" && shows_title_centred "$1" 1920 1080 2; }
windowed_title() { has_geometry "$WID" "320 130 1280 820" && shows_title_centred "$1" 1280 820 2; }

start_uzu15 --scaling=integer
wait_screen title "the title at 2x" windowed_title
for key in F11 alt+Return; do
  press "$key"
  wait_screen full "$key: the title in full screen" full_screen_title
  press "$key"
  wait_screen windowed "$key again: the title in its window, back at 320 130" windowed_title
done
close_and_expect_exit_0

start_uzu15 --fullscreen --scaling=integer
wait_screen full "--fullscreen: the title in full screen" full_screen_title
press F11
wait_screen windowed "--fullscreen, then F11: the title in its window" windowed_title
close_and_expect_exit_0
echo "full screen: ok"
