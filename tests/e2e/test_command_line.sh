#!/usr/bin/env bash
# The command line (the table in command_line_cases.sh, which the Windows
# program's test shares). It is read before any window system starts:
# --help and --version answer without a display, and an option the program
# does not understand ends it with status 2 and one line on stderr, before
# it opens a window. The options that shape the window: --scale and
# --fullscreen, and the default scale on this screen; --crt, the monitor's
# glass.
# xvfb-screen: 1920x1080x24
set -euo pipefail
source "$E2E_DIR/lib.sh"
source "$E2E_DIR/command_line_cases.sh"

# Every window created on the display, even one destroyed at once, shows up
# as a CreateNotify on the root window. Properties set on the root window
# mark places in xev's record: that it is watching, and where the cases'
# part ends (the X server handled whatever they asked for before they ended).
stdbuf -oL xev -root -event substructure -event property >"$E2E_TMP/xev" 2>&1 &
xev_pid=$!
xev_sees_mark() {
  xprop -root -f "$1" 8s -set "$1" yes
  grep -q "$1" "$E2E_TMP/xev"
}
wait_for 5 "xev watching the root window" xev_sees_mark _UZU15_WATCHING

for case in "${ANSWER_CASES[@]}"; do
  check_answer_case "$case" env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER
  # Those that end in an error must do so with a display there too.
  [ "$(cut -d'|' -f2 <<<"$case")" = 0 ] || check_answer_case "$case"
done
wait_for 5 "xev's record of the mark after the cases" xev_sees_mark _UZU15_CASES_DONE
! sed '/_UZU15_CASES_DONE/q' "$E2E_TMP/xev" | grep -q CreateNotify || fail "an option that ends the program opened a window"

for case in "${WINDOW_CASES[@]}"; do check_window_case "$case"; done
# The watch does see the windows those opened, so the check above can fail.
sed '1,/_UZU15_CASES_DONE/d' "$E2E_TMP/xev" | grep -q CreateNotify || fail "xev saw no window at all"
kill "$xev_pid" 2>/dev/null || true
echo "command line: ok"
