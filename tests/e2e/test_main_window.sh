#!/usr/bin/env bash
# The main window of the real program: where and how it appears, the title
# screen to the pixel, the first second of the cursor block and its blink,
# keys that make no character, the boot, and closing by the window manager.
set -euo pipefail
source "$E2E_DIR/lib.sh"
export LC_ALL=C  # the boot date as MM/DD/YY

# A desktop with a window manager has the Motif hints atom; with it in place
# the program asks for no decorations in the way window managers read.
xprop -root -f _MOTIF_WM_HINTS 32c -set _MOTIF_WM_HINTS 0
xprop -root -remove _MOTIF_WM_HINTS

start_uzu15

# --- The cursor block: hidden for the first second, then 500 ms turns. -----
# A probe sees the screen at some moment between its start and end, so a
# change lies between the start of the last probe before it and the end of
# the first probe after it. The program starts its blink timer just before
# it maps its window, which happened between MAPPED_AT[0] and MAPPED_AT[1].
lit_at=() dark_at=()  # [0]: start of the last probe before, [1]: end of the first after
state=0 last_start=${MAPPED_AT[0]}
while [ ${#dark_at[@]} -eq 0 ]; do
  start=$(now_ms)
  b=$(cell_brightness 476 288)
  end=$(now_ms)
  case $b in 0) lit=0 ;; 1) lit=1 ;; *) fail "the cursor cell at (476, 288) is partly lit ($b)" ;; esac
  if [ $state = 0 ] && [ $lit = 1 ]; then
    lit_at=("$last_start" "$end") state=1
    window_shot "$E2E_TMP/title_cursor.png"
  elif [ $state = 1 ] && [ $lit = 0 ]; then
    dark_at=("$last_start" "$end")
  fi
  last_start=$start
  [ $((end - MAPPED_AT[1])) -lt $((5000 * E2E_SLOWDOWN)) ] || fail "the cursor block did not blink within 5 s (state $state)"
done
echo "cursor shown between $((lit_at[0] - MAPPED_AT[1])) and $((lit_at[1] - MAPPED_AT[0])) ms, hidden again" \
  "between $((dark_at[0] - MAPPED_AT[1])) and $((dark_at[1] - MAPPED_AT[0])) ms after the window was mapped"
# The timer started a moment before the map: a little under 1000 ms is
# allowed, and a little over for the event loop to come round.
[ $((lit_at[1] - MAPPED_AT[0])) -ge 900 ] || fail "the cursor block showed before 900 ms"
[ $((lit_at[0] - MAPPED_AT[1])) -le $((1300 * E2E_SLOWDOWN)) ] || fail "the cursor block showed only after 1300 ms"
shortest=$((dark_at[0] - lit_at[1])) longest=$((dark_at[1] - lit_at[0]))
[ $shortest -le 560 ] && [ $longest -ge 440 ] ||
  fail "the cursor block stayed between $shortest and $longest ms, not 500"

# --- Where the window is and what it shows. --------------------------------
# 640 x 410, centred on the 1280 x 1024 screen.
geometry=$(window_geometry "$WID")
[ "$geometry" = "320 307 640 410" ] || fail "window at $geometry, expected 320 307 640 410"
root=$(xwininfo -root | awk '/Window id:/{print $4}')
parent=$(xwininfo -tree -id "$WID" | awk '/Parent window id:/{print $4}')
[ "$parent" = "$root" ] || fail "the window sits in $parent, not on the root window $root"
hints=$(xprop -id "$WID" _MOTIF_WM_HINTS)
[[ $hints == *"= 0x2, 0x0, 0x0, 0x0, 0x0" ]] || fail "the window asks for decorations: $hints"
caption=$(xprop -id "$WID" _NET_WM_NAME)
[[ $caption == *'= "15 puzzle"' ]] || fail "caption $caption"

# The block covers exactly its cell (it was found all lit), and everything
# else is the title screen.
shows_title "$E2E_TMP/title_cursor.png" || fail "the title screen with the cursor block: $SEEN"

# --- Keys that make no character reach nothing; a typed digit boots. --------
# Were any of the keys a character, it would boot the machine and the 7
# would stand typed at the "OK" prompt.
press Left Up F1 Tab shift+Tab Shift_L Control_L Alt_L Insert
press 7
boot_screen "$E2E_TMP/boot_expected.png"
wait_screen boot "the boot screen with nothing typed" shows_screen "$E2E_TMP/boot_expected.png" "0 6"

# The cursor block now blinks under "OK", at the start of row 6.
wait_for 3 "the cursor block at (4, 96) after the boot" eval '[ "$(cell_brightness 4 96)" = 1 ]'

# --- Closing by the window manager ends the program, with exit code 0. -----
close_and_expect_exit_0
echo "main window: ok"
