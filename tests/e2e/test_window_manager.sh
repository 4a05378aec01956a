#!/usr/bin/env bash
# The program under a real window manager (openbox): its windows have no
# decorations, the help window opens above the main window and one click on
# its OK box closes it, even when that click is also what gives it the focus,
# dragging the main window with the left button moves it, and F11 switches
# full screen on and off.
set -euo pipefail
source "$E2E_DIR/lib.sh"

start_openbox
trap 'kill $OPENBOX_PID 2>/dev/null || true' EXIT

# Check: the window manager has put a frame around window $1, and that
# frame's geometry is the window's own (or it drew decorations).
undecorated() {
  local id=$1 frame inner outer extents
  frame=$(xwininfo -tree -id "$id" | awk '/Parent window id:/{print $4}')
  SEEN="window $id is not framed yet"
  [ "$frame" != "$(xwininfo -root | awk '/Window id:/{print $4}')" ] || return 1
  inner=$(window_geometry "$id")
  outer=$(window_geometry "$frame")
  SEEN="the window ($inner) sits in a larger frame ($outer): decorations"
  [ "$inner" = "$outer" ] || return 1
  extents=$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null || true)
  SEEN="frame extents $extents"
  case $extents in *"= 0, 0, 0, 0"* | *"not found"* | "") ;; *) return 1 ;; esac
}
# Check: window $1 stands above window $2 in the window manager's stacking.
stacked_above() {
  local stacking w upper_at=-1 lower_at=-1 i=0
  stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
  for w in $stacking; do
    [ $((w)) = $(($1)) ] && upper_at=$i
    [ $((w)) = $(($2)) ] && lower_at=$i
    i=$((i + 1))
  done
  SEEN="stacking $stacking"
  [ $upper_at -gt $lower_at ] && [ $lower_at -ge 0 ]
}
has_focus() {
  SEEN="the focus on $(xdotool getwindowfocus 2>/dev/null)"
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]
}

start_uzu15
wait_for 5 "the main window framed without decorations" undecorated "$WID"
read -r mx my mw mh <<<"$(window_geometry "$WID")"
[ "$mw $mh" = "640 410" ] || fail "the main window is ${mw}x${mh}"

press space
type_keys "help"
press Return
wait_help_window
wait_for 5 "the help window framed without decorations" undecorated "$HELP_ID"
wait_for 5 "the help window above the main window" stacked_above "$HELP_ID" "$WID"

# The main window takes the focus back, so that the click on the help
# window's OK box is also the one that gives it the focus.
xdotool windowfocus --sync "$WID" 2>/dev/null || xdotool windowactivate --sync "$WID"
wait_for 5 "the focus on the main window" has_focus "$WID"
read -r hx hy _ _ <<<"$(window_geometry "$HELP_ID")"
click_at $((hx + 2 + 330)) $((hy + 2 + 180))
wait_window_gone "$HELP_ID" "one click on the OK box" unmapped
expect_alive "after the help window closed"

# Dragging the main window with the left button moves it by as much. (The
# pauses pace the hand that drags; nothing is looked at after them.)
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
x1=$((x0 + 100)) y1=$((y0 + 50))
wait_for 5 "the main window dragged by (100, 50) from ($x0, $y0)" has_geometry "$WID" "$x1 $y1 640 410"
expect_alive "after the drag"

# Full screen is the window manager's to give, and to take back.
press F11
wait_for 5 "full screen under openbox after F11" has_geometry "$WID" "0 0 1280 1024"
press F11
wait_for 5 "the window back at $x1 $y1 after F11 again" has_geometry "$WID" "$x1 $y1 640 410"

close_and_expect_exit_0
echo "window manager: ok"
