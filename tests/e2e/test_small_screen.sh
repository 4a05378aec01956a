#!/usr/bin/env bash
# A screen smaller than the windows: each window's top-left corner stays on
# the screen, so the prompt at the top left and the help window's x at its
# top right are within reach.
# xvfb-screen: 320x200x24
set -euo pipefail
source "$E2E_DIR/lib.sh"

start_uzu15
sleep 0.3
geometry=$(window_geometry "$WID")
[ "$geometry" = "0 0 640 410" ] || fail "main window at $geometry, expected 0 0 640 410"

press space
type_keys "help"
press Return
wait_help_window
sleep 0.3
geometry=$(window_geometry "$HELP_ID")
[ "$geometry" = "0 0 376 208" ] || fail "help window at $geometry, expected 0 0 376 208"
expect_alive "with the help window open"

wm_close "$HELP_ID"
timeout 5 bash -c "while xwininfo -id $HELP_ID >/dev/null 2>&1; do sleep 0.05; done" ||
  fail "the help window did not close"
wm_close
wait_exit 5
[ "$EXIT_CODE" = 0 ] || fail "the program ended with $EXIT_CODE"
echo "small screen: ok"
