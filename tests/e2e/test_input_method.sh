#!/usr/bin/env bash
# Typing through a real Japanese input method: IBus with Mozc, in hiragana
# from the start (ime_lib.sh). What Mozc composes shows at the text cursor
# over the picture, in the machine's glyphs, underlined (the segment being
# converted reversed), and nothing of it reaches the game until it is
# committed; Escape cancels it and leaves the picture exactly as the game
# drew it; the Enter that commits is not also a game key. IBus is told the
# cursor cell's rectangle on the screen at 1x, at 2x and in full screen.
set -euo pipefail
source "$E2E_DIR/lib.sh"
source "$E2E_DIR/ime_lib.sh"

ime_start
UZU15=$IME_UZU15

FULL_WIDTH_DIGITS=(０ １ ２ ３ ４ ５ ６ ７ ８ ９)

# The rectangle "X Y W H" on the screen of the text cell at column $1, row
# $2, with the picture at scale $3 and its top-left at screen pixel ($4, $5).
cell_on_screen() {
  echo "$(($4 + $3 * (4 + 8 * $1))) $(($5 + $3 * 16 * $2)) $((8 * $3)) $((16 * $3))"
}
# Waits until IBus has been told that the cursor is in the cell $1 $2 of
# the picture at scale $3 with its top-left at ($4, $5); $6 says where.
expect_cursor_cell() {
  wait_for "$SCREEN_SECONDS" "the cursor cell $1,$2 $6 given to IBus as $(cell_on_screen "$@")" \
    ime_cursor_at "$(cell_on_screen "$@")"
}
# Waits until Mozc composes $1 for the program ($2 says after what).
expect_composing() {
  wait_for "$SCREEN_SECONDS" "Mozc composing '$1' after $2" ime_composing "$1"
}

boot_screen "$E2E_TMP/boot.png"

# At the "OK" prompt of a freshly booted machine at scale $1 whose picture
# has its top-left at screen pixel ($2, $3): the cursor cell given to IBus;
# "run" composed as "るｎ" over the prompt line, where nothing of it is
# typed; Escape cancels it and the picture is the boot screen again.
composing_at_the_prompt() {
  local n=$1 x=$2 y=$3
  expect_cursor_cell 0 6 "$n" "$x" "$y" "at the \"OK\" prompt at ${n}x"
  type_keys run
  expect_composing "るｎ" "typing run at the prompt"
  with_composition "$E2E_TMP/composing_run.png" "$E2E_TMP/boot.png" 0 6 "るｎ"
  wait_screen composing_run "るｎ composed at the prompt's cursor at ${n}x, nothing typed" \
    shows_at "$E2E_TMP/composing_run.png" "$n"
  press Escape
  expect_composing "" "Escape"
  wait_screen cancelled "the boot screen as the game drew it after Escape cancelled the composition at ${n}x" \
    shows_at "$E2E_TMP/boot.png" "$n" "0 6"
}

# --- At 1x ----------------------------------------------------------------------

start_uzu15 --scale=1
read -r wx wy _ _ <<<"$(window_geometry "$WID")"
wait_screen title "the title" shows_title
expect_cursor_cell 59 18 1 "$wx" "$wy" "on the title"

# "a" on the title screen composes あ over the cursor; Escape cancels it.
# Neither reaches the game, which any character or Escape would switch on:
# after F11, which Mozc lets through, the title stands in full screen, and
# IBus has the cursor cell at 2x there, the picture centred on 1280 x 1024.
type_keys a
expect_composing "あ" "typing a on the title"
with_composition "$E2E_TMP/title_composing.png" "$GOLDEN/title.png" 59 18 "あ"
wait_screen title_composing "あ composed at the title's cursor" shows_at "$E2E_TMP/title_composing.png" 1
press Escape
expect_composing "" "Escape on the title"
wait_screen title_again "the title as the game drew it after Escape cancelled the composition" shows_title
press F11
wait_screen full "the title in full screen after the cancelled composition" shows_title_centred 1280 1024 2
expect_cursor_cell 59 18 2 0 102 "on the title in full screen"
press F11
wait_screen windowed "the title back in its window" shows_title
expect_cursor_cell 59 18 1 "$wx" "$wy" "on the title back in the window"

# Space commits a full-width space, a character: the machine boots.
press space
wait_screen boot "the boot screen after a full-width space" shows_screen "$E2E_TMP/boot.png" "0 6"
composing_at_the_prompt 1 "$wx" "$wy"

# "run" in romaji committed: る means nothing to the game and ｎ is an N.
type_keys run
expect_composing "るｎ" "typing run"
press Return
expect_composing "" "Enter"
{ boot_date_row; echo "6 0 white N"; } | expected_screen "$E2E_TMP/n_typed.png" boot
wait_screen n_typed "N alone typed after るｎ was committed" shows_screen "$E2E_TMP/n_typed.png" "1 6"
press BackSpace
wait_screen n_erased "the prompt empty again after Backspace" shows_screen "$E2E_TMP/boot.png" "0 6"

# F9 twice turns "run" into full-width capitals, being converted; Enter
# commits them, which types RUN and runs nothing; the next Enter runs it.
type_keys run
press F9 F9
expect_composing "ＲＵＮ" "run and F9 twice"
with_composition "$E2E_TMP/converting.png" "$E2E_TMP/boot.png" 0 6 "ＲＵＮ" converting
wait_screen converting "ＲＵＮ being converted at the prompt's cursor" shows_screen "$E2E_TMP/converting.png"
press Return
{ boot_date_row; echo "6 0 white RUN"; } | expected_screen "$E2E_TMP/run_typed.png" boot
wait_screen run_typed "RUN typed after ＲＵＮ was committed, not yet run" shows_screen "$E2E_TMP/run_typed.png" "3 6"
press Return
{ boot_date_row; echo "6 0 white RUN"; echo "8 0 yellow $ANNOUNCEMENT"; } |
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
moved=("${BOARD[@]}")
moved[BLANK]=$tile moved[NEIGHBOUR]=0
press Return
wait_screen moved "tile $tile moved by the second Enter (${moved[*]})" shows_this_board "${moved[*]}"
close_and_expect_exit_0

# --- At 2x: the picture fills the width of the 1280 x 1024 screen --------------

start_uzu15 --scale=2
read -r wx wy _ _ <<<"$(window_geometry "$WID")"
wait_screen title "the title at 2x" shows_title_centred 1280 820 2
press space
wait_screen boot "the boot screen at 2x" shows_at "$E2E_TMP/boot.png" 2 "0 6"
composing_at_the_prompt 2 "$wx" "$wy"
close_and_expect_exit_0
echo "input method: ok"
