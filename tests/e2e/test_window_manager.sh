#!/usr/bin/env bash
# The program under a real window manager (openbox): its windows have no
# decorations, the help window opens above the main window and one click on
# its OK box closes it, even when that click is also what gives it the focus,
# dragging the main window with the left button moves it, and F11 switches
# full screen on and off.
set -euo pipefail
source "$E2E_DIR/lib.sh"

openbox --sm-disable >"$E2E_TMP/openbox.log" 2>&1 &
openbox_pid=$!
trap 'kill $openbox_pid 2>/dev/null || true' EXIT
# The window manager is running once it has set its check window.
deadline=$((SECONDS + 10))
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
  [ $SECONDS -lt $deadline ] || { cat "$E2E_TMP/openbox.log" >&2; fail "openbox did not start"; }
  kill -0 $openbox_pid 2>/dev/null || { cat "$E2E_TMP/openbox.log" >&2; fail "openbox ended"; }
  sleep 0.05
done

# The frame the window manager put around a window: its geometry must be the
# window's own, or it drew decorations.
expect_undecorated() {
  local id=$1 what=$2 frame
  frame=$(xwininfo -tree -id "$id" | awk '/Parent window id:/{print $4}')
  local inner outer
  inner=$(window_geometry "$id")
  outer=$(window_geometry "$frame")
  [ "$inner" = "$outer" ] || fail "$what: the window ($inner) sits in a larger frame ($outer): decorations"
  local extents
  extents=$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null || true)
  case $extents in *"= 0, 0, 0, 0"* | *"not found"* | "") ;; *) fail "$what: frame extents $extents" ;; esac
}

start_uzu15
sleep 0.5
expect_undecorated "$WID" "main window"
read -r mx my mw mh <<<"$(window_geometry "$WID")"
[ "$mw $mh" = "640 410" ] || fail "the main window is ${mw}x${mh}"

press space
type_keys "help"
press Return
wait_help_window
sleep 0.5
expect_undecorated "$HELP_ID" "help window"
stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
main_at=-1 help_at=-1 i=0
for w in $stacking; do
  [ $((w)) = $((WID)) ] && main_at=$i
  [ $((w)) = $((HELP_ID)) ] && help_at=$i
  i=$((i + 1))
done
[ $help_at -gt $main_at ] || fail "the help window is not above the main window (stacking: $stacking)"

# The main window takes the focus back, so that the click on the help
# window's OK box is also the one that gives it the focus.
xdotool windowfocus --sync "$WID" 2>/dev/null || xdotool windowactivate --sync "$WID"
sleep 0.3
read -r hx hy _ _ <<<"$(window_geometry "$HELP_ID")"
xdotool mousemove $((hx + 2 + 330)) $((hy + 2 + 180))
sleep 0.2
xdotool click 1
timeout 3 bash -c "while xwininfo -id $HELP_ID 2>/dev/null | grep -q IsViewable; do sleep 0.05; done" ||
  fail "one click on the OK box did not close the help window"
expect_alive "after the help window closed"

# Dragging the main window with the left button moves it by as much.
read -r x0 y0 _ _ <<<"$(window_geometry "$WID")"
xdotool mousemove $((x0 + 300)) $((y0 + 200))
sleep 0.2
xdotool mousedown 1
sleep 0.2
for step in 1 2 3 4 5; do
  xdotool mousemove $((x0 + 300 + 20 * step)) $((y0 + 200 + 10 * step))
  sleep 0.1
done
xdotool mouseup 1
sleep 0.5
read -r x1 y1 _ _ <<<"$(window_geometry "$WID")"
[ "$((x1 - x0)) $((y1 - y0))" = "100 50" ] ||
  fail "dragging by (100, 50) moved the main window from ($x0, $y0) to ($x1, $y1)"
expect_alive "after the drag"

# Full screen is the window manager's to give, and to take back.
press F11
sleep 0.5
geometry=$(window_geometry "$WID")
[ "$geometry" = "0 0 1280 1024" ] || fail "F11 under openbox: window at $geometry, not full screen"
press F11
sleep 0.5
geometry=$(window_geometry "$WID")
[ "$geometry" = "$x1 $y1 640 410" ] || fail "F11 again under openbox: window at $geometry, not $x1 $y1 640 410"

wm_close
wait_exit 5
[ "$EXIT_CODE" = 0 ] || fail "the program ended with $EXIT_CODE"
echo "window manager: ok"
