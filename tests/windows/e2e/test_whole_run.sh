#!/usr/bin/env bash
# One whole run of the Windows program under Wine, in the C locale (which
# Wine takes for en-US): the title as the golden image shows it, the boot
# date in the Windows short date format, the help window closed with one
# click on its OK box, a move seen on the board, and OFF, which must end the
# program with exit code 0. On the way, full screen and back.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
export LC_ALL=C

readonly CYAN="rgb(0,255,255)"
# Cell i of the board holds its number at column 6 + 4 (i mod 4), row
# 4 + 2 (i div 4), in cyan; the empty cell has none.
empty_cell() {
  local file=$1 i
  for i in $(seq 0 15); do
    if [ "$(convert "$file" -crop "16x16+$(((6 + 4 * (i % 4)) * 8 + 4))+$(((4 + 2 * (i / 4)) * 16))" +repage \
      -fill black +opaque "$CYAN" -fill white -opaque "$CYAN" -format "%[fx:round(mean*w*h)]" info:)" -eq 0 ]; then
      echo "$i"
      return
    fi
  done
  echo none
}

start_uzu15_wine
read -r _ _ width height <<<"$(window_geometry "$WID")"
[ "$width $height" = "640 410" ] || fail "the main window is ${width}x${height}"

# The title, pixel for pixel but for the blinking cursor block's cell.
deadline=$((SECONDS + 10))
until
  window_shot "$E2E_TMP/title.png"
  paint_black "$E2E_TMP/title.png" "$E2E_TMP/title_masked.png" "476,288 483,303"
  diff=$(png_difference "$E2E_TMP/title_masked.png" "$E2E_DIR/../golden/title.png")
  [ "$diff" = 0 ]
do
  [ $SECONDS -lt $deadline ] || fail "the title screen differs from tests/golden/title.png in $diff pixels"
  sleep 0.2
done

# Alt+Enter and F11 switch to full screen and back, to the same place; they
# are no keys to the game, so the title is still there.
read -r x0 y0 _ _ <<<"$(window_geometry "$WID")"
for keys in alt+Return F11; do
  press "$keys"
  sleep 1
  [ "$(window_geometry "$WID")" = "0 0 1280 1024" ] || fail "$keys: full screen is $(window_geometry "$WID")"
  window_shot "$E2E_TMP/full.png"
  # The image at twice its size, centred on black: 1280 x 820 from y 102.
  [ "$(png_pixel "$E2E_TMP/full.png" 640 50)" = "0,0,0" ] || fail "$keys: no black above the image"
  convert "$E2E_TMP/full.png" -crop 1280x820+0+102 +repage -sample 50% "$E2E_TMP/full_image.png"
  paint_black "$E2E_TMP/full_image.png" "$E2E_TMP/full_masked.png" "476,288 483,303"
  diff=$(png_difference "$E2E_TMP/full_masked.png" "$E2E_DIR/../golden/title.png")
  [ "$diff" = 0 ] || fail "$keys: the full-screen title differs from the golden image in $diff pixels"
  press "$keys"
  sleep 1
  [ "$(window_geometry "$WID")" = "$x0 $y0 640 410" ] || fail "$keys: back from full screen at $(window_geometry "$WID")"
done
window_shot "$E2E_TMP/title_again.png"
paint_black "$E2E_TMP/title_again.png" "$E2E_TMP/title_again_masked.png" "476,288 483,303"
diff=$(png_difference "$E2E_TMP/title_again_masked.png" "$E2E_DIR/../golden/title.png")
[ "$diff" = 0 ] || fail "after full screen the title differs from the golden image in $diff pixels"

# Any key boots; the date is Windows' short date for en-US (M/d/yyyy).
press space
window_shot "$E2E_TMP/boot.png"
expect_row_text "$E2E_TMP/boot.png" 3 "Date : $(date +%-m/%-d/%Y)"

# HELP: the help window as the golden image shows it, closed by one click
# on its OK box (image pixels are client pixels less the 2-pixel bevel).
type_keys "help"
press Return
help_id=$(timeout 20 bash -c "until xdotool search --onlyvisible --classname uzu15 | grep -vx '$WID' |
  while read -r w; do [ \"\$(xwininfo -id \$w | awk '/Width:/{print \$NF}')\" = 376 ] && echo \$w; done | grep .; do
  sleep 0.1; done" | head -n 1) || fail "the help window did not appear"
read -r hx hy hw hh <<<"$(window_geometry "$help_id")"
[ "$hw $hh" = "376 208" ] || fail "the help window is ${hw}x${hh}"
deadline=$((SECONDS + 10))
until
  window_shot "$E2E_TMP/help.png" "$help_id"
  diff=$(png_difference "$E2E_TMP/help.png" "$E2E_DIR/../golden/help.png")
  [ "$diff" = 0 ]
do
  [ $SECONDS -lt $deadline ] || fail "the help window differs from tests/golden/help.png in $diff pixels"
  sleep 0.2
done
xdotool mousemove $((hx + 2 + 330)) $((hy + 2 + 180))
sleep 0.2
xdotool click 1
timeout 10 bash -c "while xwininfo -id $help_id 2>/dev/null | grep -q IsViewable; do sleep 0.1; done" ||
  fail "one click on the OK box did not close the help window"

# RUN and a key show the board; a tile in line with the empty cell slides.
sleep 0.5
type_keys "run"
press Return
press space
sleep 0.5
empty=$(empty_cell "$(window_shot "$E2E_TMP/board.png"; echo "$E2E_TMP/board.png")")
[ "$empty" != none ] || fail "the board shows no empty cell"
moved=no
for n in $(seq 15); do
  type_keys "$n"
  press Return
  window_shot "$E2E_TMP/move.png"
  now=$(empty_cell "$E2E_TMP/move.png")
  if [ "$now" != "$empty" ]; then
    moved=yes
    break
  fi
done
[ $moved = yes ] || fail "no tile moved"

# G gives up, N ends the game, OFF ends the program.
press g
press n
type_keys "off"
press Return
wait_exit 30
[ "$EXIT_CODE" = 0 ] || fail "OFF ended the program with $EXIT_CODE"
echo "PASS"
