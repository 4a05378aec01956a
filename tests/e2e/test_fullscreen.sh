#!/usr/bin/env bash
# Full screen on a 1920 x 1080 screen without a window manager: F11 and
# Alt+Enter switch it on and off. In full screen the title stands at the
# largest whole scale that fits (2), centred on black; leaving it puts the
# window back at its size and place. The keys make no character: the title
# stays (any character would switch the machine on). --fullscreen starts in
# full screen.
# xvfb-screen: 1920x1080x24
set -euo pipefail
source "$E2E_DIR/lib.sh"

expect_fullscreen() {
  local geometry
  geometry=$(window_geometry "$WID")
  [ "$geometry" = "0 0 1920 1080" ] || fail "$1: window at $geometry, not full screen"
  window_shot "$E2E_TMP/full.png"
  expect_scaled_title "$E2E_TMP/full.png" 320 130 2 "$1"
  local lit
  lit=$(lit_outside "$E2E_TMP/full.png" "320,130 1599,949")
  [ "$lit" = 0 ] || fail "$1: $lit pixels around the image are not black"
}
expect_windowed() {
  local geometry
  geometry=$(window_geometry "$WID")
  [ "$geometry" = "320 130 1280 820" ] || fail "$1: window at $geometry, expected 320 130 1280 820"
  window_shot "$E2E_TMP/windowed.png"
  expect_scaled_title "$E2E_TMP/windowed.png" 0 0 2 "$1"
}

start_uzu15
sleep 0.5
for key in F11 alt+Return; do
  press "$key"
  sleep 0.3
  expect_fullscreen "$key in"
  press "$key"
  sleep 0.3
  expect_windowed "$key out"
done
expect_alive "after the keys"
wm_close
wait_exit 5
[ "$EXIT_CODE" = 0 ] || fail "the program ended with $EXIT_CODE"

start_uzu15 --fullscreen
sleep 0.5
expect_fullscreen "--fullscreen"
press F11
sleep 0.3
expect_windowed "--fullscreen, then F11"
wm_close
wait_exit 5
[ "$EXIT_CODE" = 0 ] || fail "the program ended with $EXIT_CODE"
echo "full screen: ok"
