#!/usr/bin/env bash
# Typing through a real Japanese input method (ime_case.sh), on the Linux
# program: IBus with Mozc (ime_lib.sh), which SDL tells the cursor cell's
# rectangle on the screen. The picture is compared pixel for pixel at its
# scale; the composition at the prompt also at 2x.
set -euo pipefail
source "$E2E_DIR/lib.sh"
source "$E2E_DIR/ime_lib.sh"
source "$E2E_DIR/ime_case.sh"

ime_look() { wait_picture "$1" "$2" "$3" "${PICTURE[0]}" "${4:-}"; }
# The segment being converted shows reversed.
ime_look_converting() {
  local col row
  read -r col row <<<"$5"
  with_composition "$E2E_TMP/$1.png" "$3" "$col" "$row" "$4" converting
  wait_picture "$1" "$2" "$E2E_TMP/$1.png" "${PICTURE[0]}"
}
# IBus is told the rectangle "X Y W H" of the cursor's cell on the screen.
ime_cursor_given() {
  local n=${PICTURE[0]} x=${PICTURE[1]} y=${PICTURE[2]} rect
  rect="$((x + n * (4 + 8 * $1))) $((y + n * 16 * $2)) $((8 * n)) $((16 * n))"
  wait_for "$SCREEN_SECONDS" "the cursor cell $1,$2 $3 given to IBus as $rect" ime_cursor_at "$rect"
}

ime_start
UZU15=$IME_UZU15

check_input_method --scale=1

# At 2x the picture fills the width of the 1280 x 1024 screen.
start_uzu15 --scale=2
picture_in_window 2
ime_look title "the title at 2x" "$GOLDEN/title.png" "59 18"
ime_case_boot
ime_case_composing_at_the_prompt
close_and_expect_exit_0
echo "input method: ok"
