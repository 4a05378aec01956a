#!/usr/bin/env bash
# One whole life of a run on the real program: the title, the boot, commands
# at the "OK" prompt, the help window closed with the mouse and then by the
# window manager, a game played and given up, another started, and OFF, which
# must end the program with exit code 0 and leave no window behind.
set -euo pipefail
source "$E2E_DIR/lib.sh"

readonly WHITE="rgb(255,255,255)" YELLOW="rgb(255,255,0)" CYAN="rgb(0,255,255)"
readonly MAGENTA="rgb(255,0,255)" RED="rgb(255,0,0)" GREEN="rgb(0,255,0)"

# The number of pixels of one colour in a rectangle of a PNG.
count_colour() {
  local file=$1 x=$2 y=$3 w=$4 h=$5 colour=$6
  convert "$file" -crop "${w}x${h}+${x}+${y}" +repage -fill black +opaque "$colour" \
    -fill white -opaque "$colour" -format "%[fx:round(mean*w*h)]" info:
}
# ... in text row ROW of the main screen, from column FROM on (default 0, but
# 1 where the cursor block may stand at column 0).
row_count() {
  local file=$1 row=$2 colour=$3 from=${4:-0}
  count_colour "$file" $((from * 8 + 4)) $((row * 16)) $((636 - from * 8)) 16 "$colour"
}
# Lit pixels of any colour in text row ROW from column FROM on.
row_lit() {
  local file=$1 row=$2 from=${3:-0}
  convert "$file" -crop "$((636 - from * 8))x16+$((from * 8 + 4))+$((row * 16))" +repage \
    -fill white +opaque black -format "%[fx:round(mean*w*h)]" info:
}
expect_row() {  # FILE ROW COLOUR WHAT: the row holds text of that colour
  [ "$(row_count "$1" "$2" "$3")" -gt 0 ] || fail "$4: no $3 text on row $2"
}
expect_blank_row() {  # FILE ROW WHAT [FROM]
  [ "$(row_lit "$1" "$2" "${4:-0}")" -eq 0 ] || fail "$3: row $2 is not empty"
}
shot() {
  window_shot "$E2E_TMP/$1.png"
  echo "$E2E_TMP/$1.png"
}

# The board's cell i holds its number at column 6 + 4 (i mod 4), row
# 4 + 2 (i div 4), in cyan; the empty cell has none.
empty_cell() {
  local file=$1 i
  for i in $(seq 0 15); do
    if [ "$(count_colour "$file" $(((6 + 4 * (i % 4)) * 8 + 4)) $(((4 + 2 * (i / 4)) * 16)) 16 16 "$CYAN")" -eq 0 ]; then
      echo "$i"
      return
    fi
  done
  echo none
}

start_uzu15
read -r _ _ width height <<<"$(window_geometry "$WID")"
[ "$width $height" = "640 410" ] || fail "the main window is ${width}x${height}"
sleep 0.3

# The title.
f=$(shot title)
for row in 4 6 8 10; do expect_row "$f" $row "$GREEN" "title"; done
expect_row "$f" 12 "$YELLOW" "title"
expect_row "$f" 14 "$YELLOW" "title"
expect_row "$f" 18 "$MAGENTA" "title"
expect_row "$f" 23 "$RED" "title"

# Any key boots; the prompt stands on row 6.
press space
f=$(shot boot)
for row in 0 1 2 3 5; do expect_row "$f" $row "$WHITE" "boot"; done
expect_blank_row "$f" 4 "boot"
expect_blank_row "$f" 7 "boot"

# FILES on rows 6-10, then a syntax error on rows 11-14.
type_keys "files"
press Return
type_keys "abc"
press Return
f=$(shot commands)
for row in 6 7 8 10 11 12 14; do expect_row "$f" $row "$WHITE" "FILES and a syntax error"; done
expect_blank_row "$f" 9 "FILES"
expect_blank_row "$f" 13 "syntax error"
expect_blank_row "$f" 15 "syntax error" 1
before_help=$f

# HELP on row 15: "OK" on row 16, then the help window, drawn exactly as the
# in-memory platform draws it.
type_keys "help"
press Return
help_id=$(timeout 5 bash -c "until xdotool search --onlyvisible --classname uzu15 | grep -vx '$WID'; do sleep 0.05; done" |
  head -n 1) || fail "the help window did not appear"
read -r hx hy hw hh <<<"$(window_geometry "$help_id")"
[ "$hw $hh" = "376 208" ] || fail "the help window is ${hw}x${hh}"
deadline=$((SECONDS + 5))
until
  window_shot "$E2E_TMP/help.png" "$help_id"
  diff=$(png_difference "$E2E_TMP/help.png" "$E2E_DIR/../golden/help.png")
  [ "$diff" = 0 ]
do
  [ $SECONDS -lt $deadline ] || fail "the help window differs from tests/golden/help.png in $diff pixels"
  sleep 0.1
done

# While it is open keys are lost, and the cursor block on row 17 goes on
# blinking.
type_keys "cls"
press Return
seen=""
for _ in $(seq 12); do
  seen+=$(png_pixel "$(shot blink)" 8 $((17 * 16 + 8)))" "
  sleep 0.1
done
case $seen in *"255,255,255"*"0,0,0"* | *"0,0,0"*"255,255,255"*) ;; *) fail "the cursor block did not blink: $seen" ;; esac

# A click below the "OK" box leaves it open; one inside the box closes it.
# Image pixels are client pixels less 2 (the bevels).
xdotool mousemove $((hx + 2 + 330)) $((hy + 2 + 200))
sleep 0.1
xdotool click 1
sleep 0.3
xwininfo -id "$help_id" | grep -q "IsViewable" || fail "a click at (330, 200) closed the help window"
xdotool mousemove $((hx + 2 + 330)) $((hy + 2 + 180))
sleep 0.1
xdotool click 1
timeout 5 bash -c "while xwininfo -id $help_id >/dev/null 2>&1; do sleep 0.05; done" ||
  fail "a click at (330, 180) did not close and release the help window"

# The main screen kept its pixels: "OK" below HELP, nothing typed after it.
sleep 0.2
f=$(shot after_help)
before=$(mktemp -p "$E2E_TMP" XXXX.png) after=$(mktemp -p "$E2E_TMP" XXXX.png)
convert "$before_help" -crop 640x240+0+0 +repage "$before"
convert "$f" -crop 640x240+0+0 +repage "$after"
[ "$(png_difference "$before" "$after")" = 0 ] || fail "rows 0-14 changed while the help window was open"
expect_row "$f" 15 "$WHITE" "HELP"
expect_row "$f" 16 "$WHITE" "OK after HELP"
expect_blank_row "$f" 17 "keys typed while the help window was open" 1

# HELP again on row 17, closed this time as a window manager would close it.
type_keys "help"
press Return
help_id=$(timeout 5 bash -c "until xdotool search --onlyvisible --classname uzu15 | grep -vx '$WID'; do sleep 0.05; done" |
  head -n 1) || fail "the help window did not appear again"
wm_close "$help_id"
timeout 5 bash -c "while xwininfo -id $help_id >/dev/null 2>&1; do sleep 0.05; done" ||
  fail "the window manager's close did not close and release the help window"

# RUN on row 19 announces a game on row 21; any key shows the board.
type_keys "run"
press Return
f=$(shot announced)
expect_row "$f" 17 "$WHITE" "HELP"
expect_row "$f" 18 "$WHITE" "OK after HELP"
expect_row "$f" 19 "$WHITE" "RUN"
expect_blank_row "$f" 20 "RUN"
expect_row "$f" 21 "$YELLOW" "the announcement"
press space
f=$(shot board)
expect_row "$f" 1 "$YELLOW" "the board's title"
expect_row "$f" 3 "$MAGENTA" "the board's frame"
expect_row "$f" 13 "$YELLOW" "the move prompt"
empty=$(empty_cell "$f")
[ "$empty" != none ] || fail "the board shows no empty cell"

# A few moves: try the tile numbers in turn until two of them have slid.
moves=0
for n in $(seq 15); do
  type_keys "$n"
  press Return
  now=$(empty_cell "$(shot move)")
  if [ "$now" != "$empty" ]; then
    moves=$((moves + 1))
    empty=$now
    [ $moves -lt 2 ] || break
  fi
done
[ $moves -eq 2 ] || fail "only $moves tiles moved"

# G gives up and asks on row 15; N ends the game.
press g
f=$(shot gave_up)
expect_row "$f" 15 "$YELLOW" "the play-again question"
press n
f=$(shot game_end)
expect_row "$f" 0 "$YELLOW" "Game End."
expect_blank_row "$f" 1 "Game End."
expect_row "$f" 2 "$WHITE" "OK after Game End."

# RUN again, give that game up too, and switch off.
type_keys "run"
press Return
f=$(shot announced_again)
expect_row "$f" 3 "$WHITE" "RUN"
expect_row "$f" 5 "$YELLOW" "the second announcement"
press space
press g
press n
type_keys "off"
press Return
wait_exit 10
[ "$EXIT_CODE" = 0 ] || fail "OFF ended the program with $EXIT_CODE"
left=$(xwininfo -root -tree | grep -c '"uzu15"' || true)
[ "$left" = 0 ] || fail "$left windows were left behind"
echo "PASS"
