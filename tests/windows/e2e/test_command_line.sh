#!/usr/bin/env bash
# The command line of the Windows program (the table in
# tests/e2e/command_line_cases.sh, which the Linux program's test shares):
# it has no console of its own, so --help and --version write to the
# standard output it is given and exit 0, and an unknown option writes one
# line to the standard error and exits 2; --scale, --fullscreen and the
# default scale shape its window, and --crt gives it the monitor's glass.
# "/?" is help too. Without a console to write to (as when started from
# Explorer) the answer is a message box.
# xvfb-screen: 1920x1080x24
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$E2E_DIR/command_line_cases.sh"

for case in "${ANSWER_CASES[@]}" "/?|0|Usage: uzu15 [--scale=N] [--scaling=HOW] [--fullscreen] [--crt]|"; do check_answer_case "$case"; done
for case in "${WINDOW_CASES[@]}"; do check_window_case "$case"; done

# Started through "start", as Explorer starts it, it has no standard handles
# and no console of a parent to attach to: the error is shown in a message
# box, and the program ends with 2 once it is dismissed.
wine start /wait /unix "$UZU15_EXE" --bogus &
UZU15_PID=$!
message_box() { BOX=$(xdotool search --onlyvisible --name '^uzu15$' 2>/dev/null | head -n 1) && [ -n "$BOX" ]; }
wait_for "$START_SECONDS" "a message box for an unknown option without a console" message_box
xdotool key --window "$BOX" Return
wait_exit
[ "$EXIT_CODE" = 2 ] || fail "the message box's error ended the program with $EXIT_CODE, not 2"
echo "PASS"
