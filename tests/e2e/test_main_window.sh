#!/usr/bin/env bash
# The main window of the real program: where and how it appears, the title
# screen to the pixel, the first second of the cursor block and its blink,
# keys that make no character, the boot, and closing by the window manager.
set -euo pipefail
source "$E2E_DIR/lib.sh"
export LC_ALL=C  # the boot date as MM/DD/YY

GOLDEN="$E2E_DIR/../golden"

# A desktop with a window manager has the Motif hints atom; with it in place
# the program asks for no decorations in the way window managers read.
xprop -root -f _MOTIF_WM_HINTS 32c -set _MOTIF_WM_HINTS 0
xprop -root -remove _MOTIF_WM_HINTS

start_uzu15
t0=$UZU15_STARTED_MS

# --- The cursor block: hidden for the first second, then 500 ms turns. -----
# A probe sees the screen at some moment between its start and end, so a
# change lies between the start of the last probe before it and the end of
# the first probe after it.
lit_at=() dark_at=()  # [0]: start of the last probe before, [1]: end of the first after
state=0 last_start=$t0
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
  [ $((end - t0)) -lt 5000 ] || fail "the cursor block did not blink within 5 s (state $state)"
done
echo "cursor shown between $((lit_at[0] - t0)) and $((lit_at[1] - t0)) ms, hidden again" \
  "between $((dark_at[0] - t0)) and $((dark_at[1] - t0)) ms after start"
[ $((lit_at[1] - t0)) -ge 1000 ] || fail "the cursor block showed before 1000 ms"
# Allowing for the program's own start before its timer runs.
[ $((lit_at[0] - t0)) -le 1500 ] || fail "the cursor block showed only after 1500 ms"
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

# The block covers exactly its cell, and everything else is the title screen.
paint_black "$E2E_TMP/title_cursor.png" "$E2E_TMP/title_masked.png" "476,288 483,303"
diff=$(png_difference "$E2E_TMP/title_masked.png" "$GOLDEN/title.png")
[ "$diff" = 0 ] || fail "the title screen differs from the golden image in $diff pixels"

# --- Keys that make no character reach nothing. -----------------------------
press Left Up F1 Tab shift+Tab Shift_L Control_L Alt_L Insert
window_shot "$E2E_TMP/after_keys.png"
paint_black "$E2E_TMP/after_keys.png" "$E2E_TMP/after_keys_masked.png" "476,288 483,303"
diff=$(png_difference "$E2E_TMP/after_keys_masked.png" "$GOLDEN/title.png")
[ "$diff" = 0 ] || fail "keys without a character changed the title screen ($diff pixels)"

# --- A typed digit boots the mock machine. ----------------------------------
press 7
window_shot "$E2E_TMP/boot.png"
# Rows 0-5 as in the golden image, which was made on 12/15/26: the date's
# digits are today's, but its slashes stand where the golden ones do.
date_cells="60,48 75,63" date_day="84,48 99,63" date_year="108,48 123,63"
cursor_cell="4,96 11,111"
paint_black "$E2E_TMP/boot.png" "$E2E_TMP/boot_masked.png" "$date_cells" "$date_day" "$date_year" "$cursor_cell"
paint_black "$GOLDEN/boot.png" "$E2E_TMP/golden_masked.png" "$date_cells" "$date_day" "$date_year" "$cursor_cell"
diff=$(png_difference "$E2E_TMP/boot_masked.png" "$E2E_TMP/golden_masked.png")
[ "$diff" = 0 ] || fail "the boot screen differs from the golden image in $diff pixels"
ink=$(convert "$E2E_TMP/boot.png" -crop 64x16+60+48 +repage -format '%[fx:mean]' info:)
[ "$ink" != 0 ] || fail "the boot screen shows no date"

# The cursor block now blinks under "OK", at the start of row 6.
seen=0
for _ in $(seq 1 60); do
  [ "$(cell_brightness 4 96)" = 1 ] && { seen=1; break; }
  sleep 0.025
done
[ $seen = 1 ] || fail "the cursor block did not show at (4, 96) after the boot"

# --- Closing by the window manager ends the program, with exit code 0. -----
wm_close
wait_exit 5
[ "$EXIT_CODE" = 0 ] || fail "after WM_DELETE_WINDOW the program ended with $EXIT_CODE"
echo "main window: ok"
