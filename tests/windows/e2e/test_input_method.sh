#!/usr/bin/env bash
# Typing through a real Japanese input method in the Windows program under
# Wine: IBus with Mozc in hiragana, through Wine's XIM (ime_wine_lib.sh).
# What Mozc composes shows at the text cursor over the picture, in the
# machine's glyphs, underlined, and nothing of it reaches the game until it
# is committed; Escape cancels it and leaves the picture exactly as the game
# drew it; the Enter that commits is not also a game key, and the committed
# text is typed once. imm32 is told the cursor's cell, for the candidate
# list, at 1x and in full screen.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
# Wine's trace of imm32 tells where the program puts the candidate list.
IME_WINEDEBUG=+imm
source "$(dirname "$0")/ime_wine_lib.sh"

FULL_WIDTH_DIGITS=(０ １ ２ ３ ４ ５ ６ ７ ８ ９)

# Waits until Mozc composes $1 for the program ($2 says after what).
expect_composing() {
  wait_for "$SCREEN_SECONDS" "Mozc composing '$1' after $2" ime_composing "$1"
}
# Check: the candidate list was last placed below the text cell at column
# $1, row $2 of the picture at scale $3 with its top-left at window pixel
# ($4, $5), and never over the cell, as Wine traces ImmSetCandidateWindow:
# "(X,Y), (LEFT,TOP)-(RIGHT,BOTTOM)" in window pixels. (Wine 8 passes
# neither this nor the composition window's place on to XIM: IBus shows
# its candidates below the window's bottom-left corner all the same.)
candidates_below_cell() {
  local x0=$(($4 + $3 * (4 + 8 * $1))) y0=$(($5 + $3 * 16 * $2))
  local x1=$((x0 + 8 * $3)) y1=$((y0 + 16 * $3))
  SEEN=$(sed -n 's/.*:ImmSetCandidateWindow[[:space:]]*0, 80, //p' "$UZU15_STDERR" | tail -n 1)
  [ "$SEEN" = "($x0,$y1), ($x0,$y0)-($x1,$y1)" ]
}
expect_candidates_below() {
  wait_for "$SCREEN_SECONDS" "the candidate list placed below the cell $1,$2 $6" candidates_below_cell "$@"
}
# Waits until the cursor block blinks on in the cell "COL ROW" $1, right
# after what was typed ($2): the screen checks leave the cursor's cell out,
# so that text typed twice would hide there but for this.
expect_cursor_at() {
  local col row
  read -r col row <<<"$1"
  wait_for "$SCREEN_SECONDS" "the cursor block at column $col of row $row after $2" \
    eval '[ "$(cell_brightness $((4 + 8 * col)) $((16 * row)))" = 1 ]'
}
# Check: PNG $1 is the screen $2 with $3 composed at the cell "COL ROW" $4,
# its segment being converted reversed or not: Wine 8's imm32 marks every
# character of what XIM composes as input (ATTR_INPUT), so nothing shows
# reversed there; where a target clause is marked, it shows reversed (the
# unit tests, ime_composition_test.cpp, hold that part).
shows_converting() {
  local col row
  read -r col row <<<"$4"
  with_composition "$E2E_TMP/plain.png" "$2" "$col" "$row" "$3"
  with_composition "$E2E_TMP/reversed.png" "$2" "$col" "$row" "$3" converting
  shows_screen "$1" "$E2E_TMP/plain.png" || shows_screen "$1" "$E2E_TMP/reversed.png"
}

# The boot date as Wine writes it in Japanese, read before the input method
# is up.
TODAY=$(windows_today)
ime_start_wine
# Under a window manager, as on a desktop: without one Wine 8 makes the
# window's XIM input context only at its first key, which then goes past
# the input method straight to the game.
start_openbox
start_uzu15
wait_screen title "the title" shows_title
expect_candidates_below 59 18 1 0 0 "on the title"

# "a" on the title composes あ over the cursor; Escape cancels it. Neither
# reaches the game, which any character or Escape would switch on.
type_keys a
expect_composing "あ" "typing a on the title"
with_composition "$E2E_TMP/title_composing.png" "$GOLDEN/title.png" 59 18 "あ"
wait_screen title_composing "あ composed at the title's cursor" shows_screen "$E2E_TMP/title_composing.png"
press Escape
expect_composing "" "Escape on the title"
wait_screen title_again "the title as the game drew it after Escape cancelled the composition" shows_title

# Space commits a full-width space, a character: the machine boots.
press space
boot_screen "$E2E_TMP/boot.png" "$TODAY"
wait_screen boot "the boot screen after a full-width space" shows_screen "$E2E_TMP/boot.png" "0 6"
expect_candidates_below 0 6 1 0 0 "at the \"OK\" prompt"
# In full screen the picture is at 2x, centred on the 1280 x 1024 screen.
press F11
expect_candidates_below 0 6 2 0 102 "at the \"OK\" prompt in full screen"
press F11
expect_candidates_below 0 6 1 0 0 "at the \"OK\" prompt back in the window"

# "run" composed as "るｎ" over the prompt line, where nothing of it is
# typed; Escape cancels it and the picture is the boot screen again.
type_keys run
expect_composing "るｎ" "typing run at the prompt"
with_composition "$E2E_TMP/composing_run.png" "$E2E_TMP/boot.png" 0 6 "るｎ"
wait_screen composing_run "るｎ composed at the prompt's cursor, nothing typed" \
  shows_screen "$E2E_TMP/composing_run.png"
press Escape
expect_composing "" "Escape at the prompt"
wait_screen cancelled "the boot screen as the game drew it after Escape cancelled the composition" \
  shows_screen "$E2E_TMP/boot.png" "0 6"

# "run" committed: る means nothing to the game and ｎ is an N, typed once.
type_keys run
expect_composing "るｎ" "typing run"
press Return
expect_composing "" "Enter"
{ boot_date_row "$TODAY"; echo "6 0 white N"; } | expected_screen "$E2E_TMP/n_typed.png" boot
wait_screen n_typed "N alone typed after るｎ was committed" shows_screen "$E2E_TMP/n_typed.png" "1 6"
expect_cursor_at "1 6" "N"
press BackSpace
wait_screen n_erased "the prompt empty again after Backspace" shows_screen "$E2E_TMP/boot.png" "0 6"

# F9 twice turns "run" into full-width capitals, being converted; Enter
# commits them, which types RUN and runs nothing; the next Enter runs it.
type_keys run
press F9 F9
expect_composing "ＲＵＮ" "run and F9 twice"
wait_screen converting "ＲＵＮ at the prompt's cursor" shows_converting "$E2E_TMP/boot.png" "ＲＵＮ" "0 6"
press Return
{ boot_date_row "$TODAY"; echo "6 0 white RUN"; } | expected_screen "$E2E_TMP/run_typed.png" boot
wait_screen run_typed "RUN typed after ＲＵＮ was committed, not yet run" shows_screen "$E2E_TMP/run_typed.png" "3 6"
expect_cursor_at "3 6" "RUN"
press Return
{ boot_date_row "$TODAY"; echo "6 0 white RUN"; echo "8 0 yellow $ANNOUNCEMENT"; } |
  expected_screen "$E2E_TMP/announced.png" boot
wait_screen announced "the game announced after RUN" shows_screen "$E2E_TMP/announced.png" "38 8"

# The number of a tile next to the empty cell, typed in hiragana: full-width
# digits, committed by Enter, show at the move prompt and move nothing; the
# next Enter moves the tile.
press space
wait_screen board "the board" shows_board
pick_move
board=${BOARD[*]} tile=${BOARD[NEIGHBOUR]} digits=
for ((i = 0; i < ${#tile}; i++)); do digits+=${FULL_WIDTH_DIGITS[${tile:i:1}]}; done
type_keys "$tile"
expect_composing "$digits" "typing $tile at the move prompt"
press Return
expect_composing "" "Enter"
expected_screen "$E2E_TMP/number_typed.png" board <<<"13 0 yellow ${MOVE_PROMPT}$tile"
wait_screen number_typed "$tile typed at the move prompt, the board unchanged" \
  shows_this_board "$board" "$E2E_TMP/number_typed.png" "$((42 + ${#tile})) 13"
expect_cursor_at "$((42 + ${#tile})) 13" "$tile"
moved=("${BOARD[@]}")
moved[BLANK]=$tile moved[NEIGHBOUR]=0
press Return
wait_screen moved "tile $tile moved by the second Enter (${moved[*]})" shows_this_board "${moved[*]}"
close_and_expect_exit_0
echo "input method under Wine: ok"
