#!/usr/bin/env bash
# Text typed as an input method delivers it: every character is one key.
# e acute, which code page 932 lacks, still switches the machine on;
# full-width RUN runs RUN; a katakana at the move prompt is one key that
# means nothing there, where its two Shift-JIS bytes would have been a key
# of no meaning followed by "G", giving the game up.
set -euo pipefail
source "$E2E_DIR/lib.sh"

readonly YELLOW="rgb(255,255,0)" WHITE="rgb(255,255,255)"
# The pixels of one colour in text row $2 of screenshot $1.
row_count() {
  convert "$1" -crop "632x16+4+$(($2 * 16))" +repage -fill black +opaque "$3" \
    -fill white -opaque "$3" -format "%[fx:round(mean*w*h)]" info:
}

start_uzu15
sleep 0.3
xdotool type --delay 30 "é"
sleep 0.3
window_shot "$E2E_TMP/boot.png"
[ "$(row_count "$E2E_TMP/boot.png" 5 "$WHITE")" -gt 0 ] || fail "é on the title did not switch the machine on"

# Full-width RUN: RUN on row 6, the announcement in yellow on row 8 (where
# "QTM" would have been a syntax error, in white).
xdotool type --delay 30 "ＲＵＮ"
sleep 0.2
press Return
window_shot "$E2E_TMP/run.png"
[ "$(row_count "$E2E_TMP/run.png" 8 "$YELLOW")" -gt 0 ] || fail "full-width RUN did not announce a game"

# The board; its move prompt on row 13 in yellow.
press space
window_shot "$E2E_TMP/board.png"
[ "$(row_count "$E2E_TMP/board.png" 13 "$YELLOW")" -gt 0 ] || fail "no move prompt after the announcement"

# Katakana E at the move prompt: the game goes on, no play-again question on
# row 15.
xdotool type --delay 30 "エ"
sleep 0.3
window_shot "$E2E_TMP/after_e.png"
[ "$(row_count "$E2E_TMP/after_e.png" 15 "$YELLOW")" = 0 ] || fail "katakana E at the move prompt gave the game up"
expect_alive "after katakana E"

wm_close
wait_exit 5
[ "$EXIT_CODE" = 0 ] || fail "the program ended with $EXIT_CODE"
echo "text input: ok"
