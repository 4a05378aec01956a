#!/usr/bin/env bash
# Windows that cannot be made or that another client destroys. A window SDL
# cannot create is reported and ends the program with exit code 1, rather
# than leaving it waiting on a window nobody sees. A window destroyed from
# outside (xdotool windowclose) is a close by the window manager: the help
# window simply closes and the program goes on; the main window ends the
# program with exit code 0.
set -euo pipefail
source "$E2E_DIR/lib.sh"

# No window can be made on a visual the server does not have.
SDL_VIDEO_X11_WINDOW_VISUALID=0x7ffffff0 "$UZU15" 2>"$E2E_TMP/stderr" &
UZU15_PID=$!
wait_exit
[ "$EXIT_CODE" = 1 ] || fail "without a window the program ended with $EXIT_CODE, not 1"
grep -q "^uzu15: " "$E2E_TMP/stderr" || fail "without a window the program said nothing on stderr"
echo "no window: $(cat "$E2E_TMP/stderr")"

start_uzu15
press space
type_keys "help"
press Return
wait_help_window
xdotool windowclose "$HELP_ID"
# The main window takes keys again: CLS empties the screen.
type_keys "cls"
press Return
expected_screen "$E2E_TMP/cleared.png" black </dev/null
wait_screen cls "after the help window was destroyed, CLS's empty screen" shows_screen "$E2E_TMP/cleared.png" "0 0"

xdotool windowclose "$WID"
expect_exit_0 "destroying the main window from outside"
echo "window lifetime: ok"
