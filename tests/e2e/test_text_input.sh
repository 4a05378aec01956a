#!/usr/bin/env bash
# Text typed as an input method delivers it: every character is one key.
# e acute, which code page 932 lacks, still switches the machine on;
# full-width RUN runs RUN; a katakana at the move prompt is one key that
# means nothing there, where its two Shift-JIS bytes would have been a key
# of no meaning followed by "G", giving the game up.
set -euo pipefail
source "$E2E_DIR/lib.sh"

# The characters get keycodes of their own for the whole test. (xdotool type
# would bind each to a spare keycode just for its key and unbind it after;
# a program that comes to the key later, as on a loaded machine, then reads
# it through the keyboard map as it is by then: another character, or none.)
free=($(xmodmap -pke | awk 'NF == 3 {print $2}'))
keysyms=(eacute Uff32 Uff35 Uff2e U30a8)  # é Ｒ Ｕ Ｎ エ
[ ${#free[@]} -ge ${#keysyms[@]} ] || fail "the keyboard map has no ${#keysyms[@]} free keycodes"
for i in "${!keysyms[@]}"; do xmodmap -e "keycode ${free[i]} = ${keysyms[i]}"; done

start_uzu15
wait_screen title "the title" shows_title
press eacute
boot_screen "$E2E_TMP/boot.png"
wait_screen booted "the boot screen after é" shows_screen "$E2E_TMP/boot.png" "0 6"

# Full-width RUN: RUN on row 6, the announcement in yellow on row 8 (where
# "QTM" would have been a syntax error).
press Uff32 Uff35 Uff2e Return
{ boot_date_row; echo "6 0 white RUN"; echo "8 0 yellow $ANNOUNCEMENT"; } |
  expected_screen "$E2E_TMP/announced.png" boot
wait_screen run "the game announced after full-width RUN" shows_screen "$E2E_TMP/announced.png" "38 8"

press space
wait_screen board "the board" shows_board
board=${BOARD[*]}

# Katakana E at the move prompt does nothing; the 1 typed after it shows
# once both are handled: the same board, no play-again question.
press U30a8 1
expected_screen "$E2E_TMP/prompt_1.png" board <<<"13 0 yellow ${MOVE_PROMPT}1"
wait_screen after_e "the 1 typed after katakana E at the move prompt, the game going on" \
  shows_this_board "$board" "$E2E_TMP/prompt_1.png" "43 13"

close_and_expect_exit_0
echo "text input: ok"
