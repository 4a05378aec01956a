#!/usr/bin/env bash
# A seeded random flood on the Windows program under Wine: keys, clicks
# inside and outside, HELP, full screen on and off with F11 and Alt+Enter
# (tests/e2e/flood_lib.sh; its borderless window has no frame to resize it
# by). Afterwards FILES must show its listing, OFF must end the program with
# exit code 0, and its resident memory (the Wine process that runs it) must
# have stayed within the bound below.
#   FLOOD_SECONDS (default 60), FLOOD_SEED: see tests/e2e/flood_lib.sh.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$E2E_DIR/flood_lib.sh"
export LC_ALL=C

# Measured (Wine 8.0) on a loaded 2-core machine: a peak of 28 720 to
# 37 524 KiB over floods of 30 and 60 s (19 500 to 21 900 KiB at the title,
# most of it Wine's own); the bound leaves room above that.
readonly RESIDENT_BOUND_KIB=65536

# With no window manager nothing gives an X window the keyboard: the X focus
# stays PointerRoot, and the X server sends each key to the window under the
# pointer. The flood's clicks leave the pointer anywhere, often over Wine's
# desktop window, which takes no keys, and a switch out of full screen pulls
# the window from under it between a key's press and its release. The keys
# typed meanwhile are lost, and so are releases: Wine then holds Alt (or
# Enter) down, every letter comes as an Alt combination that types nothing,
# Enter switches full screen or counts as held, and F4 closes the program;
# a lost Enter leaves more on the line than the settling erases. So the
# harness gives the X focus to the main window, as a window manager would,
# and keys reach it wherever the pointer is; Wine hands each one to the
# program's active window (the help window while it is open), as Windows
# does. The main window keeps the focus, being mapped for the whole run;
# the help window would lose it to the pointer again when it closes.
give_keyboard() {
  timeout 5 xdotool windowfocus --sync "$WID" 2>/dev/null
}
# Wine makes a window active when it is clicked: a click near the
# bottom-left corner, where neither window has anything to press. A click
# outside lands on Wine's desktop (a window of explorer.exe as large as the
# screen), which may then stand above the program's: raised first.
focus_top() {
  local x y h
  read -r x y _ h <<<"$(window_geometry "$1" 2>/dev/null)"
  [ -n "$h" ] || return 1
  xdotool windowraise "$1" 2>/dev/null || return 1
  click_on_screen $((x + 20)) $((y + h - 20))
  give_keyboard
}
resize_main() { :; }

# Whether CHECK ARGUMENTS... comes true within SECONDS (wait_for, but not
# failing when it does not).
came_within() {
  local deadline=$((SECONDS + $1 * E2E_SLOWDOWN))
  shift
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.05
  done
}

# When the flood ends the program may still be working through its input:
# Wine takes a window down only after waiting two seconds for a window
# manager to have taken note of it, and the keys and clicks that come
# meanwhile wait their turn. Until the program has caught up, a help window
# may still open, full screen still switch, and the settling's own keys
# would land wherever the flood's last ones leave it. A drag of the main
# window is input the flood never makes (its clicks stand still while
# held); it moves the window only once everything before it has been
# handled, and only while the window is windowed with no help window over
# it, so until it does, help windows are closed, full screen is left, and a
# drag by another distance is tried. A move by that distance is the drag's.
caught_up_or_not() {
  SEEN=$(window_geometry "$WID" 2>/dev/null)
  [ "$SEEN" = "$1" ] || [ -n "$(help_window)" ] || ! not_full_screen
}
catch_up() {
  local deadline=$((SECONDS + 60 * E2E_SLOWDOWN)) try=0 help x y w h d dx dy moved px py sx sy
  while :; do
    [ $SECONDS -lt $deadline ] || fail "the program never took a drag of its window after the flood"
    help=$(help_window)
    if [ -n "$help" ]; then
      "$WM_CLOSE" "$help" 2>/dev/null || true
      wait_for 10 "the help window $help to close" window_gone "$help" unmapped
      continue
    fi
    if ! not_full_screen; then
      # Input still waiting may switch it back: then F11 once more.
      xdotool key F11
      came_within 10 not_full_screen || true
      continue
    fi
    if ! on_screen; then
      xdotool windowmove "$WID" 100 100
      wait_for 10 "the window to come back onto the screen" on_screen
    fi
    read -r x y w h <<<"$(window_geometry "$WID")"
    try=$((try + 1)) d=$((4 + try))
    dx=$(( x + w / 2 < ${SCREEN_SIZE% *} / 2 ? d : -d )) dy=$(( y + h / 2 < ${SCREEN_SIZE#* } / 2 ? d : -d ))
    moved="$((x + dx)) $((y + dy)) $w $h"
    # Pressed at the window's centre, or beside it if the last click (where
    # the pointer is) was near: a press there within the double-click time
    # would be a double click, which moves nothing.
    read -r px py <<<"$(xdotool getmouselocation --shell | sed -n 's/^[XY]=//p' | tr '\n' ' ')"
    sx=$((x + w / 2)) sy=$((y + h / 2))
    [ $(((px - sx) * (px - sx) + (py - sy) * (py - sy))) -ge 400 ] || sx=$((sx - 100))
    xdotool windowraise "$WID"
    xdotool mousemove "$sx" "$sy" mousedown 1 sleep 0.05 \
      mousemove_relative -- "$dx" "$dy" sleep 0.05 mouseup 1
    wait_for 20 "the window moved to ($moved), or a help window or full screen in the way" \
      caught_up_or_not "$moved"
    [ "$(window_geometry "$WID")" != "$moved" ] || return 0
  done
}

start_uzu15
give_keyboard || fail "the main window did not take the keyboard"
echo "resident memory at the start: $(resident_kib) KiB"
flood
expect_answers_after_flood "$RESIDENT_BOUND_KIB"
echo "PASS"
