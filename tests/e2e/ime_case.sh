# Typing through a real Japanese input method, IBus with Mozc in hiragana
# from the start (ime_lib.sh): the same for both desktop programs (each
# test_input_method.sh). What Mozc composes shows at the text cursor over the
# picture, in the machine's glyphs, underlined (the segment being converted
# reversed, where the input method marks one), and nothing of it reaches the
# game until it is committed; Escape cancels it and leaves the picture
# exactly as the game drew it; the Enter that commits is not also a game
# key, and the committed text is typed once. The input method is told the
# cursor's cell in the window and in full screen.
#
# Sourced after lib.sh and the input method's lib. Each program's test says
# how to look, by defining:
#
#   ime_look NAME WHAT SCREEN [CELL]
#       waits (as wait_screen) until the main window shows the screen PNG
#       SCREEN at the picture's scale, but for the cell CELL ("COL ROW"),
#       where the cursor blinks
#   ime_look_converting NAME WHAT SCREEN TEXT CELL
#       the same for SCREEN with TEXT composed at CELL, being converted
#   ime_cursor_given COL ROW WHERE
#       waits until the input method has been told that the cursor is in the
#       cell COL ROW of the picture where PICTURE has it; WHERE says where
#
# PICTURE is "N X Y WX WY": the picture's scale, its top-left on the screen,
# and the main window's top-left on the screen. TODAY, if set, is the boot
# date as the program writes it (boot_date_row).

FULL_WIDTH_DIGITS=(０ １ ２ ３ ４ ５ ６ ７ ８ ９)

# Waits until Mozc composes $1 for the program ($2 says after what).
expect_composing() {
  wait_for "$SCREEN_SECONDS" "Mozc composing '$1' after $2" ime_composing "$1"
}
# Waits until the cursor block blinks on in the cell "COL ROW" $1 at 1x,
# right after what was typed ($2): the screen checks leave the cursor's cell
# out, so that text typed twice would hide there but for this.
expect_cursor_at() {
  local col row
  read -r col row <<<"$1"
  wait_for "$SCREEN_SECONDS" "the cursor block at column $col of row $row after $2" \
    eval '[ "$(cell_brightness $((4 + 8 * col)) $((16 * row)))" = 1 ]'
}

# The picture in the main window at scale $1, at its top-left (PICTURE).
picture_in_window() {
  local wx wy
  read -r wx wy _ _ <<<"$(window_geometry "$WID")"
  PICTURE=("$1" "$wx" "$wy" "$wx" "$wy")
}
# The picture at 2x in full screen, centred on the 1280 x 1024 screen.
picture_in_full_screen() { PICTURE=(2 0 102 0 0); }

# The title at the picture's scale, with the input method's cursor there.
# "a" composes あ over the cursor; Escape cancels it. Neither reaches the
# game, which any character or Escape would switch on: after F11, which
# Mozc lets through, the title stands in full screen, and the input method
# has the cursor cell at 2x there.
ime_case_title() {
  local windowed=("${PICTURE[@]}")
  ime_look title "the title at ${PICTURE[0]}x" "$GOLDEN/title.png" "59 18"
  ime_cursor_given 59 18 "on the title"

  type_keys a
  expect_composing "あ" "typing a on the title"
  with_composition "$E2E_TMP/title_composing.png" "$GOLDEN/title.png" 59 18 "あ"
  ime_look title_composing "あ composed at the title's cursor" "$E2E_TMP/title_composing.png"
  press Escape
  expect_composing "" "Escape on the title"
  ime_look title_again "the title as the game drew it after Escape cancelled the composition" \
    "$GOLDEN/title.png" "59 18"

  press F11
  wait_screen full "the title in full screen after the cancelled composition" shows_title_centred 1280 1024 2
  picture_in_full_screen
  ime_cursor_given 59 18 "on the title in full screen"
  press F11
  PICTURE=("${windowed[@]}")
  ime_look windowed "the title back in its window" "$GOLDEN/title.png" "59 18"
  ime_cursor_given 59 18 "on the title back in the window"
}

# Space commits a full-width space, a character: the machine boots, and the
# input method has the cursor at the "OK" prompt.
ime_case_boot() {
  boot_screen "$E2E_TMP/boot.png" "${TODAY:-}"
  press space
  ime_look boot "the boot screen after a full-width space" "$E2E_TMP/boot.png" "0 6"
  ime_cursor_given 0 6 "at the \"OK\" prompt at ${PICTURE[0]}x"
}

# F11 at the "OK" prompt: the cursor cell at 2x in full screen, and back in
# the window after F11 again.
ime_case_prompt_in_full_screen() {
  local windowed=("${PICTURE[@]}")
  press F11
  picture_in_full_screen
  ime_cursor_given 0 6 "at the \"OK\" prompt in full screen"
  press F11
  PICTURE=("${windowed[@]}")
  ime_cursor_given 0 6 "at the \"OK\" prompt back in the window"
}

# At the "OK" prompt of a freshly booted machine: "run" composed as "るｎ"
# over the prompt line, where nothing of it is typed; Escape cancels it and
# the picture is the boot screen again.
ime_case_composing_at_the_prompt() {
  local n=${PICTURE[0]}
  type_keys run
  expect_composing "るｎ" "typing run at the prompt"
  with_composition "$E2E_TMP/composing_run.png" "$E2E_TMP/boot.png" 0 6 "るｎ"
  ime_look composing_run "るｎ composed at the prompt's cursor at ${n}x, nothing typed" \
    "$E2E_TMP/composing_run.png"
  press Escape
  expect_composing "" "Escape at the prompt"
  ime_look cancelled "the boot screen as the game drew it after Escape cancelled the composition at ${n}x" \
    "$E2E_TMP/boot.png" "0 6"
}

# At the "OK" prompt, at 1x: "run" in romaji committed, where る means
# nothing to the game and ｎ is an N, typed once. Then F9 twice turns "run"
# into full-width capitals, being converted; Enter commits them, which types
# RUN and runs nothing; the next Enter runs it.
ime_case_committed() {
  type_keys run
  expect_composing "るｎ" "typing run"
  press Return
  expect_composing "" "Enter"
  { boot_date_row "${TODAY:-}"; echo "6 0 white N"; } | expected_screen "$E2E_TMP/n_typed.png" boot
  ime_look n_typed "N alone typed after るｎ was committed" "$E2E_TMP/n_typed.png" "1 6"
  expect_cursor_at "1 6" "N"
  press BackSpace
  ime_look n_erased "the prompt empty again after Backspace" "$E2E_TMP/boot.png" "0 6"

  type_keys run
  press F9 F9
  expect_composing "ＲＵＮ" "run and F9 twice"
  ime_look_converting converting "ＲＵＮ being converted at the prompt's cursor" "$E2E_TMP/boot.png" "ＲＵＮ" "0 6"
  press Return
  { boot_date_row "${TODAY:-}"; echo "6 0 white RUN"; } | expected_screen "$E2E_TMP/run_typed.png" boot
  ime_look run_typed "RUN typed after ＲＵＮ was committed, not yet run" "$E2E_TMP/run_typed.png" "3 6"
  expect_cursor_at "3 6" "RUN"
  press Return
  { boot_date_row "${TODAY:-}"; echo "6 0 white RUN"; echo "8 0 yellow $ANNOUNCEMENT"; } |
    expected_screen "$E2E_TMP/announced.png" boot
  ime_look announced "the game announced after RUN" "$E2E_TMP/announced.png" "38 8"
}

# After the announcement, at 1x: the number of a tile next to the empty
# cell, typed in hiragana: full-width digits, committed by Enter, show at the
# move prompt, typed once, and move nothing; the next Enter moves the tile.
ime_case_move() {
  local board tile digits='' i moved
  press space
  wait_screen board "the board" shows_board
  pick_move
  board=${BOARD[*]} tile=${BOARD[NEIGHBOUR]}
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
}

# The whole flow at 1x, the program started with the options given, up to
# its end by the window manager's close.
check_input_method() {
  start_uzu15 "$@"
  picture_in_window 1
  ime_case_title
  ime_case_boot
  ime_case_prompt_in_full_screen
  ime_case_composing_at_the_prompt
  ime_case_committed
  ime_case_move
  close_and_expect_exit_0
}
