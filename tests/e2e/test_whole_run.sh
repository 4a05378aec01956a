#!/usr/bin/env bash
# One whole life of a run on the real program: the title, the boot, commands
# at the "OK" prompt, the help window closed with the mouse and then by the
# window manager, a game played and given up, another started, and OFF, which
# must end the program with exit code 0 and leave no window behind. Every
# screen on the way is compared to the pixel with the golden images and the
# reference renderer's text.
set -euo pipefail
source "$E2E_DIR/lib.sh"

start_uzu15
wait_for 5 "the main window at 640 x 410" has_size "$WID" 640 410
wait_screen title "the title" shows_title

# Any key boots; the prompt stands on row 6.
press space
boot_screen "$E2E_TMP/boot_expected.png"
wait_screen boot "the boot screen" shows_screen "$E2E_TMP/boot_expected.png" "0 6"

# FILES on rows 6-10, then a syntax error on rows 11-14; HELP on row 15
# answers "OK" on row 16, and the help window.
commands=$(
  boot_date_row
  cat <<ROWS
6 0 white FILES
7 0 white DRIVE A:
8 0 white 15PUZZLE BAS     1367 byte
10 0 white OK
11 0 white ABC
12 0 white Syntax Error
14 0 white OK
ROWS
)
expected_screen "$E2E_TMP/commands_expected.png" boot <<<"$commands"
type_keys "files"
press Return
type_keys "abc"
press Return
wait_screen commands "FILES' listing, then Syntax Error for ABC" shows_screen "$E2E_TMP/commands_expected.png" "0 15"

type_keys "help"
press Return
wait_help_window
wait_for 5 "the help window at 376 x 208" has_size "$HELP_ID" 376 208
SHOT_OF=$HELP_ID wait_screen help "the help window as tests/golden/help.png" matches_image "$GOLDEN/help.png" 0 0

# While it is open keys are lost (they would clear the screen), and the
# cursor block on row 17 goes on blinking.
type_keys "cls"
press Return
BLINKS=""
cursor_seen_both_ways() {
  BLINKS+=$(png_pixel "$1" 8 $((17 * 16 + 8)))" "
  SEEN="the cursor cell's pixel was $BLINKS"
  case $BLINKS in *"255,255,255"*"0,0,0"* | *"0,0,0"*"255,255,255"*) ;; *) return 1 ;; esac
}
wait_screen blink "the cursor block blinking on row 17" cursor_seen_both_ways

# A click below the "OK" box leaves it open; one inside the box closes it.
# Image pixels are client pixels less 2 (the bevels).
read -r hx hy _ _ <<<"$(window_geometry "$HELP_ID")"
click_leaves_help_open $((hx + 2 + 330)) $((hy + 2 + 200)) "a click at (330, 200)"
click_at $((hx + 2 + 330)) $((hy + 2 + 180))
wait_window_gone "$HELP_ID" "a click at (330, 180)"

# HELP again, on row 17, and this time the window manager closes the help
# window: the main screen shows HELP twice and nothing of the keys lost in
# between (the help window, while open, stands over it).
commands+=$'\n'"15 0 white HELP"$'\n'"16 0 white OK"$'\n'"17 0 white HELP"$'\n'"18 0 white OK"
expected_screen "$E2E_TMP/help_again_expected.png" boot <<<"$commands"
type_keys "help"
press Return
wait_help_window
wm_close "$HELP_ID"
wait_window_gone "$HELP_ID" "the window manager's close"
wait_screen help_again "HELP typed after the help window closed, nothing else" \
  shows_screen "$E2E_TMP/help_again_expected.png" "0 19"

# RUN on row 19 announces a game on row 21; any key shows the board.
commands+=$'\n'"19 0 white RUN"$'\n'"21 0 yellow $ANNOUNCEMENT"
expected_screen "$E2E_TMP/announced_expected.png" boot <<<"$commands"
type_keys "run"
press Return
wait_screen announced "the game announced" shows_screen "$E2E_TMP/announced_expected.png" "38 21"
press space
wait_screen board "the board" shows_board

# Two moves: each time the tile typed, and only it, slides into the empty
# cell.
for _ in 1 2; do
  pick_move
  move_and_expect
done

# G gives up and asks on row 15; N ends the game.
give_up_and_end_game

# RUN again, give that game up too, and switch off.
expected_screen "$E2E_TMP/announced_again_expected.png" black \
  <<<"$GAME_END_ROWS"$'\n'"3 0 white RUN"$'\n'"5 0 yellow $ANNOUNCEMENT"
type_keys "run"
press Return
wait_screen announced_again "the second announcement" \
  shows_screen "$E2E_TMP/announced_again_expected.png" "38 5"
press space g n
type_keys "off"
press Return
expect_exit_0 "OFF"
left=$(xwininfo -root -tree | grep -c '"uzu15"' || true)
[ "$left" = 0 ] || fail "$left windows were left behind"
echo "PASS"
