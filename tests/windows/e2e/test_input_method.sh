#!/usr/bin/env bash
# Typing through a real Japanese input method (tests/e2e/ime_case.sh), on
# the Windows program under Wine: IBus with Mozc through Wine's XIM
# (ime_wine_lib.sh), in a Japanese locale, under a window manager. imm32 is
# told the cursor's cell, for the candidate list.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
# Wine's trace of imm32 tells where the program puts the candidate list.
IME_WINEDEBUG=+imm
source "$(dirname "$0")/ime_wine_lib.sh"
source "$E2E_DIR/ime_case.sh"

ime_look() { wait_screen "$1" "$2" shows_screen "$3" ${4:+"$4"}; }
# Wine 8's imm32 marks every character of what XIM composes as input
# (ATTR_INPUT), so nothing shows reversed there; where a target clause is
# marked, it shows reversed (the unit tests, ime_composition_test.cpp, hold
# that part).
ime_look_converting() { wait_screen "$1" "$2" shows_converting "$3" "$4" "$5"; }
# Check: PNG $1 is the screen $2 with $3 composed at the cell "COL ROW" $4,
# reversed or not.
shows_converting() {
  local col row
  read -r col row <<<"$4"
  with_composition "$E2E_TMP/plain.png" "$2" "$col" "$row" "$3"
  with_composition "$E2E_TMP/reversed.png" "$2" "$col" "$row" "$3" converting
  shows_screen "$1" "$E2E_TMP/plain.png" || shows_screen "$1" "$E2E_TMP/reversed.png"
}
# The candidate list was last placed below the cursor's cell, and never over
# it, as Wine traces ImmSetCandidateWindow: "(X,Y), (LEFT,TOP)-(RIGHT,BOTTOM)"
# in window pixels. (Wine 8 passes neither this nor the composition window's
# place on to XIM: IBus shows its candidates below the window's bottom-left
# corner all the same.)
ime_cursor_given() {
  wait_for "$SCREEN_SECONDS" "the candidate list placed below the cell $1,$2 $3" candidates_below_cell "$1" "$2"
}
candidates_below_cell() {
  local n=${PICTURE[0]} x=$((PICTURE[1] - PICTURE[3])) y=$((PICTURE[2] - PICTURE[4]))
  local x0=$((x + n * (4 + 8 * $1))) y0=$((y + n * 16 * $2))
  local x1=$((x0 + 8 * n)) y1=$((y0 + 16 * n))
  SEEN=$(sed -n 's/.*:ImmSetCandidateWindow[[:space:]]*0, 80, //p' "$UZU15_STDERR" | tail -n 1)
  [ "$SEEN" = "($x0,$y1), ($x0,$y0)-($x1,$y1)" ]
}

# The boot date as Wine writes it in Japanese, read before the input method
# is up.
TODAY=$(windows_today)
ime_start_wine
# Under a window manager, as on a desktop: without one Wine 8 makes the
# window's XIM input context only at its first key, which then goes past
# the input method straight to the game.
start_openbox
check_input_method
echo "input method under Wine: ok"
