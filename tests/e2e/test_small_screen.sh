#!/usr/bin/env bash
# A screen smaller than the windows: each window's top-left corner stays on
# the screen, so the prompt at the top left and the help window's x at its
# top right are within reach.
# xvfb-screen: 320x200x24
set -euo pipefail
source "$E2E_DIR/lib.sh"

start_uzu15
wait_for 5 "the main window at 0 0, 640 x 410" has_geometry "$WID" "0 0 640 410"

press space
type_keys "help"
press Return
wait_help_window
wait_for 5 "the help window at 0 0, 376 x 208" has_geometry "$HELP_ID" "0 0 376 208"
expect_alive "with the help window open"

wm_close "$HELP_ID"
wait_window_gone "$HELP_ID" "the window manager's close"
close_and_expect_exit_0
echo "small screen: ok"
