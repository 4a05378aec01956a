#!/usr/bin/env bash
# One whole run of the Windows program under Wine, in the C locale (which
# Wine takes for en-US): the title as the golden image shows it, full
# screen and back, the boot date in the Windows short date format, the help
# window closed with one click on its OK box, a move on the board, the game
# given up, "Game End.", and OFF, which must end the program with exit code
# 0. Every screen is compared to the pixel with the golden images and the
# reference renderer's text.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
export LC_ALL=C

start_uzu15
wait_for 5 "the main window at 640 x 410" has_size "$WID" 640 410
wait_screen title "the title" shows_title

# Alt+Enter and F11 switch to full screen and back, to the same place; they
# are no keys to the game, so the title is still there.
read -r x0 y0 _ _ <<<"$(window_geometry "$WID")"
full_screen_title() { has_geometry "$WID" "0 0 1280 1024" && shows_title_centred "$1" 1280 1024 2; }
for keys in alt+Return F11; do
  press "$keys"
  wait_screen full "$keys: the title at 2x in full screen" full_screen_title
  press "$keys"
  wait_for 5 "$keys again: the window back at $x0 $y0" has_geometry "$WID" "$x0 $y0 640 410"
  wait_screen title_again "$keys again: the title in the window" shows_title
done

# Any key boots; the date is Windows' short date for en-US, as Wine holds it.
date_row=$(boot_date_row "$(windows_today)")
expected_screen "$E2E_TMP/boot_expected.png" boot <<<"$date_row"
press space
wait_screen boot "the boot screen with the date in the short date format" shows_screen "$E2E_TMP/boot_expected.png" "0 6"

# HELP: the help window as the golden image shows it, closed by one click
# on its OK box (image pixels are client pixels less the 2-pixel bevel).
type_keys "help"
press Return
wait_help_window
wait_for 5 "the help window at 376 x 208" has_size "$HELP_ID" 376 208
SHOT_OF=$HELP_ID wait_screen help "the help window as tests/golden/help.png" matches_image "$GOLDEN/help.png" 0 0
read -r hx hy _ _ <<<"$(window_geometry "$HELP_ID")"
click_at $((hx + 2 + 330)) $((hy + 2 + 180))
wait_window_gone "$HELP_ID" "one click on the OK box" unmapped

# RUN on row 8 announces a game on row 10; a key shows the board, and the
# tile typed, and only it, slides into the empty cell.
expected_screen "$E2E_TMP/announced_expected.png" boot <<ROWS
$date_row
6 0 white HELP
7 0 white OK
8 0 white RUN
10 0 yellow $ANNOUNCEMENT
ROWS
type_keys "run"
press Return
wait_screen announced "the game announced" shows_screen "$E2E_TMP/announced_expected.png" "38 10"
press space
wait_screen board "the board" shows_board
pick_move
move_and_expect

# G gives up and asks on row 15; N ends the game with "Game End.".
give_up_and_end_game

type_keys "off"
press Return
expect_exit_0 "OFF"
echo "PASS"
