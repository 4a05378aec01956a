# The command line of both desktop programs (the SDL one and uzu15.exe), one
# table for both test_command_line.sh scripts. UZU15_VERSION is the
# project's version.

# Options that answer and end: "ARGUMENTS|EXIT STATUS|STDOUT'S FIRST
# LINE|STDERR". Status 2 comes with exactly the one line on stderr, nothing
# on stdout and no window.
ANSWER_CASES=(
  "--help|0|Usage: uzu15 [--scale=N] [--scaling=HOW] [--fullscreen] [--crt]|"
  "-h|0|Usage: uzu15 [--scale=N] [--scaling=HOW] [--fullscreen] [--crt]|"
  "--version|0|uzu15 $UZU15_VERSION|"
  "--scale=3 --version|0|uzu15 $UZU15_VERSION|"
  "--frobnicate|2||uzu15: unknown option '--frobnicate' (try --help)"
  "--full|2||uzu15: unknown option '--full' (try --help)"
  "run|2||uzu15: unknown option 'run' (try --help)"
  "--scale=9|2||uzu15: --scale takes a whole number from 1 to 8: '--scale=9' (try --help)"
  "--scale=0|2||uzu15: --scale takes a whole number from 1 to 8: '--scale=0' (try --help)"
  "--scaling=smooth|2||uzu15: --scaling takes 'sharp' or 'integer': '--scaling=smooth' (try --help)"
)

# Options that open the main window, on a 1920 x 1080 screen:
# "ARGUMENTS|X Y WIDTH HEIGHT|SCALE|STDERR|LOOK". The title stands centred in
# the window at that scale, under the monitor's glass where LOOK is crt. By
# default the largest scale that keeps the window within 80% of the screen;
# a scale asked for that the screen cannot hold (3x: 1920 x 1230) is lowered
# to the largest that fits, with one line on stderr, whether the number is
# in the option or after it. Full screen is at the largest whole scale with
# --scaling=integer or under the glass (its sharp picture at any factor is
# tests/unit/sharp_full_screen_test.cpp's).
SCALE_NOTE="uzu15: a window at --scale=3 does not fit the screen's usable 1920 x 1080 pixels: using --scale=2"
WINDOW_CASES=(
  "|320 130 1280 820|2|"
  "--scaling=integer|320 130 1280 820|2|"
  "--scale=1|640 335 640 410|1|"
  "--scale=3|320 130 1280 820|2|$SCALE_NOTE"
  "--scale 3|320 130 1280 820|2|$SCALE_NOTE"
  "--fullscreen --scaling=integer|0 0 1920 1080|2|"
  "--crt|320 130 1280 820|2||crt"
  "--fullscreen --crt|0 0 1920 1080|2||crt"
)

# Runs ANSWER_CASES row $1; the words after it go before the program's
# command (env -u DISPLAY: without a display).
check_answer_case() {
  local args status first err rc=0
  IFS='|' read -r args status first err <<<"$1"
  shift
  # shellcheck disable=SC2086  # the arguments are split on purpose
  "$@" timeout $((START_SECONDS * E2E_SLOWDOWN)) "$UZU15" $args >"$E2E_TMP/out" 2>"$E2E_TMP/err" || rc=$?
  [ "$rc" = "$status" ] || fail "uzu15 $args ended with $rc, not $status (124: it was still running): $(cat "$E2E_TMP/err")"
  [ "$(head -n 1 "$E2E_TMP/out")" = "$first" ] || fail "uzu15 $args printed '$(head -n 1 "$E2E_TMP/out")' first, not '$first'"
  [ -n "$first" ] || [ ! -s "$E2E_TMP/out" ] || fail "uzu15 $args wrote to stdout: $(cat "$E2E_TMP/out")"
  [ "$(cat "$E2E_TMP/err")" = "$err" ] || fail "uzu15 $args wrote '$(cat "$E2E_TMP/err")' to stderr, not '$err'"
}

# Runs WINDOW_CASES row $1: the main window where the row says, the title
# centred in it at the row's scale, exactly the row's line on stderr (or
# nothing), and closing it ends the program with exit code 0.
check_window_case() {
  local args geometry scale err look w h
  IFS='|' read -r args geometry scale err look <<<"$1"
  read -r _ _ w h <<<"$geometry"
  # shellcheck disable=SC2086
  UZU15_STDERR=$E2E_TMP/window_case.err start_uzu15 $args
  wait_for "$SCREEN_SECONDS" "uzu15 $args: the main window at $geometry" has_geometry "$WID" "$geometry"
  wait_screen title "uzu15 $args: the ${look:-plain} title at ${scale}x centred" \
    shows_title_centred "$w" "$h" "$scale" "${look:-plain}"
  [ "$(grep -v '^[0-9a-f]*:\(fixme\|err\|warn\):' "$E2E_TMP/window_case.err")" = "$err" ] ||
    fail "uzu15 $args wrote '$(cat "$E2E_TMP/window_case.err")' to stderr, not '$err'"
  close_and_expect_exit_0
}
