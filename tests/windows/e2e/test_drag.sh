#!/usr/bin/env bash
# Under a real window manager (openbox) the borderless main window is moved
# by dragging its image with the left button, as by a title bar it does not
# have, and the program goes on meanwhile.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

openbox --sm-disable >"$E2E_TMP/openbox.log" 2>&1 &
openbox_pid=$!
trap 'kill $openbox_pid 2>/dev/null || true' EXIT
deadline=$((SECONDS + 10))
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
  [ $SECONDS -lt $deadline ] || { cat "$E2E_TMP/openbox.log" >&2; fail "openbox did not start"; }
  kill -0 $openbox_pid 2>/dev/null || { cat "$E2E_TMP/openbox.log" >&2; fail "openbox ended"; }
  sleep 0.05
done

start_uzu15_wine
# Mapped is not yet placed: wait until the window stands still.
before=
deadline=$((SECONDS + 20))
until now=$(window_geometry "$WID") && [ "$now" = "$before" ]; do
  [ $SECONDS -lt $deadline ] || fail "the main window did not settle"
  before=$now
  sleep 0.3
done
read -r x0 y0 _ _ <<<"$before"

xdotool mousemove $((x0 + 300)) $((y0 + 200))
xdotool mousedown 1
for step in 1 2 3 4 5; do
  xdotool mousemove $((x0 + 300 + 20 * step)) $((y0 + 200 + 10 * step))
  sleep 0.1
done
# While the button is still held the program goes on: the cursor block of
# the title (the cell at 476, 288) keeps blinking.
seen=
deadline=$((SECONDS + 20))
until [ "$seen" = "01" ] || [ "$seen" = "10" ]; do
  [ $SECONDS -lt $deadline ] || fail "the cursor block did not blink while the main window was being dragged"
  lit=$(cell_brightness 476 288)
  case "$seen" in *"$lit") ;; *) seen=$seen$lit ;; esac
done
xdotool mouseup 1
deadline=$((SECONDS + 20))
until read -r x1 y1 _ _ <<<"$(window_geometry "$WID")" && [ "$((x1 - x0)) $((y1 - y0))" = "100 50" ]; do
  expect_alive "dragging the main window"
  [ $SECONDS -lt $deadline ] ||
    fail "dragging by (100, 50) moved the main window from ($x0, $y0) to ($x1, $y1)"
  sleep 0.1
done
expect_alive "after the drag"
wm_close
wait_exit 20
[ "$EXIT_CODE" = 0 ] || fail "the program ended with $EXIT_CODE"
echo "drag under openbox: ok"
