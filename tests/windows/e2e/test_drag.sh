#!/usr/bin/env bash
# Under a real window manager (openbox) the borderless main window is moved
# by dragging its image with the left button, as by a title bar it does not
# have, and the program goes on meanwhile.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

start_openbox
trap 'kill $OPENBOX_PID 2>/dev/null || true' EXIT
start_uzu15
# Mapped is not yet placed: wait until the window stands still.
stands_still() {
  local now
  now=$(window_geometry "$WID") || return 1
  [ "$now" = "${SEEN:-}" ] && return 0
  SEEN=$now
  sleep 0.3
  return 1
}
SEEN=
wait_for 20 "the main window standing still" stands_still
read -r x0 y0 _ _ <<<"$SEEN"

xdotool mousemove $((x0 + 300)) $((y0 + 200))
xdotool mousedown 1
for step in 1 2 3 4 5; do
  # Paces the drag as a hand does; nothing is checked until it is over.
  xdotool mousemove $((x0 + 300 + 20 * step)) $((y0 + 200 + 10 * step))
  sleep 0.1
done
# While the button is still held the program goes on: the cursor block of
# the title (the cell at 476, 288) keeps blinking.
BLINKS=
blinked() {
  local lit
  lit=$(cell_brightness 476 288)
  case "$BLINKS" in *"$lit") ;; *) BLINKS=$BLINKS$lit ;; esac
  SEEN=$BLINKS
  [ "${#BLINKS}" -ge 2 ]
}
wait_for 20 "the cursor block blinking while the main window is dragged" blinked
xdotool mouseup 1
moved_by() {
  local x1 y1
  read -r x1 y1 _ _ <<<"$(window_geometry "$WID")"
  SEEN="($x1, $y1)"
  [ "$((x1 - x0)) $((y1 - y0))" = "$1 $2" ]
}
wait_for 20 "the main window moved by (100, 50) from ($x0, $y0)" moved_by 100 50
expect_alive "after the drag"
close_and_expect_exit_0
echo "drag under openbox: ok"
