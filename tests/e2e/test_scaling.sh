#!/usr/bin/env bash
# Whole-number scaling on a 1920 x 1080 screen. By default the largest
# scale that keeps the main window within 80% of the screen: 2, a 1280 x 820
# window, centred, each pixel a 2 x 2 block (test_command_line.sh has it
# with --scale=N too). The help window takes the same scale, and a click on
# its OK box closes it as at 1x (one below it does not).
# xvfb-screen: 1920x1080x24
set -euo pipefail
source "$E2E_DIR/lib.sh"

# Check: the help window at 2x, shrunk by 2, is the golden one.
start_uzu15
wait_for 5 "the main window at 320 130, 1280 x 820" has_geometry "$WID" "320 130 1280 820"
wait_screen title "the title at 2x" shows_title_centred 1280 820 2

press space
type_keys "help"
press Return
wait_help_window
wait_for 5 "the help window at 752 x 416" has_size "$HELP_ID" 752 416
SHOT_OF=$HELP_ID wait_screen help "the help window at 2x" shows_help_at 2
read -r hx hy _ _ <<<"$(window_geometry "$HELP_ID")"
# Image pixel (330, 200) lies below the OK box, (363, 194) is its last one:
# window pixels 2 (332, 202) and 2 (365, 196) + 1.
click_leaves_help_open $((hx + 2 * 332)) $((hy + 2 * 202)) "a click below the OK box at 2x"
click_at $((hx + 2 * 365 + 1)) $((hy + 2 * 196 + 1))
wait_window_gone "$HELP_ID" "a click on the OK box's last pixel at 2x"
close_and_expect_exit_0

echo "scaling: ok"
