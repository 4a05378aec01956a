#!/usr/bin/env bash
# The Linux program played by ear, with Debian's Orca (orca_lib.sh) under a
# real window manager, keys typed through X as a player's are: what Orca
# says of the title, the boot screen, letters typed at the "OK" prompt
# (echoed as the capitals it shows), the board (its four rows, each row's
# numbers in order, the blank named), a move and an entry that moves
# nothing; that a digit typed at the move prompt adds no more than Orca's
# own key echo; that Orca's own commands reach it and are not the game's;
# the help window as a dialog with an OK button, closed by Alt+F4 and by
# the button's AT-SPI action, the keys then the prompt's again; and OFF.
set -euo pipefail
source "$E2E_DIR/lib.sh"
source "$E2E_DIR/orca_lib.sh"

PROBE=(atspi_probe)
HEAR=20  # seconds for what a key brings to be spoken

start_openbox
orca_start
start_uzu15

# The title, in the screen's order, its prompt's hint last.
wait_heard $HEAR "the title" orca_said_in_order "15 puzzle frame." "このプログラムは、1970年代末からの 8bit" \
  "４×４マスで、１～15を並び替える [15パズル] です。" "Hit Any key to Swith-On Uzu-BASIC Mode!" \
  "uzu15 - the 15 puzzle in Uzu-BASIC" "Press any key."
# The bridge runs on a thread of its own (the test without a bus looks for it).
grep -qx uzu15-atspi /proc/"$UZU15_PID"/task/*/comm || fail "no uzu15-atspi thread in the program"

orca_mark
press space
wait_heard $HEAR "the boot screen" orca_said_in_order "Recongnized FD Drive 320Kbyte type" "UZU-1100 computer" \
  "Uzu-BASIC Version 1.0" "Date :" "OK" "Type a command, then Enter: RUN, CLS, FILES, HELP or OFF."

# Orca's own command (Orca+T, the time) is Orca's: said, and not typed.
orca_mark
press KP_Insert+t
wait_heard $HEAR "the time, from Orca" orca_said_matching '^[0-9]{1,2}[:.][0-9]{2}'
wait_for $HEAR "the prompt still empty" caret_line_is ""

# A letter typed at the "OK" prompt shows as its capital, and Orca echoes it.
orca_mark
type_keys run
wait_for $HEAR "the command on the prompt" caret_line_is "RUN"
for letter in R U N; do wait_heard $HEAR "the echo of $letter" orca_said_line "$letter"; done
press Return
wait_heard $HEAR "the announcement" orca_said_in_order "15 puzzle ----- Hit Any Key to Start !" "Press any key."
orca_mark
press space
wait_screen board "the board" shows_board
# Row by row as the screen shows it, the blank by its name.
rows=()
for r in 0 1 2 3; do
  row=()
  for c in 0 1 2 3; do
    n=${BOARD[r * 4 + c]}
    if [ "$n" = 0 ]; then row+=(blank); else row+=("$n"); fi
  done
  rows+=("${row[*]}")
done
echo "board: ${rows[*]/%/;}"
wait_heard $HEAR "the board, row by row" orca_said_in_order "15パズル" "${rows[0]}" "${rows[1]}" "${rows[2]}" \
  "${rows[3]}" "何番を動かす?" "Type the number of a tile in line with the blank, then Enter; G gives up."
for r in 0 1 2 3; do orca_said_line "${rows[r]}" || fail "row $((r + 1)) not heard as a line of its own: $SEEN"; done

# A digit typed at the move prompt: Orca's echo of it, and nothing more.
orca_mark
type_keys 1
wait_for $HEAR "the digit on the prompt" caret_line_ends_with "1"
wait_heard $HEAR "the digit's echo" orca_said_line "1"
heard=$(orca_heard | tr -d '\n')
[ ${#heard} -le 3 ] || fail "a digit at the move prompt was followed by ${#heard} characters of speech: $heard"
orca_mark
press BackSpace
wait_heard $HEAR "the erased digit" orca_said_line "1 erased."

# A tile next to the blank moves, and is heard moving.
pick_move
tile=${BOARD[NEIGHBOUR]}
if [ "$NEIGHBOUR" -gt "$BLANK" ]; then way=up; else way=down; fi
orca_mark
type_keys "$tile"
press Return
wait_heard $HEAR "the move" orca_said_line \
  "$tile moved $way. The blank is now at row $((NEIGHBOUR / 4 + 1)), column $((NEIGHBOUR % 4 + 1))."
# One in neither the blank's row nor its column does not.
for i in $(seq 0 15); do
  if [ $((i / 4)) != $((NEIGHBOUR / 4)) ] && [ $((i % 4)) != $((NEIGHBOUR % 4)) ]; then stuck=$i; break; fi
done
expected=("${BOARD[@]}")
expected[BLANK]=$tile
orca_mark
type_keys "${expected[stuck]}"
press Return
wait_heard $HEAR "nothing moved" orca_said_line "Nothing moved."

# Giving up, and back at the "OK" prompt.
orca_mark
type_keys g
press Return
wait_heard $HEAR "the question" orca_said_in_order "もう一度挑戦しますか" "Y or N."
orca_mark
type_keys n
wait_heard $HEAR "the OK prompt" orca_said_in_order "Game End." "OK" "Type a command, then Enter"

# HELP: a dialog, its text, its OK button; closed by the window manager
# (Alt+F4) and then by the button's action. Each time the monitor is heard
# again and the next letter typed reaches its prompt.
for close in alt+F4 action; do
  orca_mark
  type_keys help
  press Return
  wait_heard $HEAR "the help dialog" orca_said_in_order "15 パズル の ヘルプ メニュー" "dialog" "使用できる命令" \
    "CLS   : 画面をクリア" "OK push button."
  tree=$("${PROBE[@]}" tree)
  grep -q '^  dialog|15 パズル' <<<"$tree" || fail "no dialog in the tree: $tree"
  grep -q '^    push button|OK|.*focused' <<<"$tree" || fail "no focused OK button in the dialog: $tree"
  orca_mark
  if [ $close = action ]; then "${PROBE[@]}" press OK || fail "the OK button's action failed"; else press alt+F4; fi
  wait_heard $HEAR "the monitor again after $close" orca_said_in_order "15 puzzle frame." "OK" "Type a command"
  tree=$("${PROBE[@]}" tree)
  ! grep -q dialog <<<"$tree" || fail "the dialog is still there after $close: $tree"
  type_keys c
  wait_for $HEAR "the letter typed after $close on the prompt" caret_line_is "C"
  press BackSpace
  wait_for $HEAR "the prompt empty again" caret_line_is ""
done

orca_mark
type_keys off
press Return
wait_heard $HEAR "OFF" orca_said_line "The machine is switched off."
wait_exit
[ "$EXIT_CODE" = 0 ] || fail "OFF ended the program with $EXIT_CODE"
echo "--- what Orca said"
orca_all_heard
