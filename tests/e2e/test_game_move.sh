#!/usr/bin/env bash
# One move in the real program: after RUN and a key, the board is read off the
# screen, the number of a tile next to the empty cell is typed, and the tile
# must then stand in the empty cell, the rest of the screen as before: the
# golden board's frame and prompt, and every other tile in its place.
set -euo pipefail
source "$E2E_DIR/lib.sh"

start_uzu15
wait_screen title "the title" shows_title
press space  # the title screen: any key boots
boot_screen "$E2E_TMP/boot_expected.png"
wait_screen boot "the boot screen" shows_screen "$E2E_TMP/boot_expected.png" "0 6"
type_keys "RUN"
press Return
press space  # the announcement: any key shows the board
wait_screen board "the board" shows_board
pick_move
echo "board ${BOARD[*]}: moving tile ${BOARD[NEIGHBOUR]} from cell $NEIGHBOUR to $BLANK"
move_and_expect
close_and_expect_exit_0
