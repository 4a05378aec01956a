# Full screen without a window manager, at the default scaling, the same for
# both desktop programs (each test_sharp_fullscreen.sh): the monitor at the
# largest size of its shape the screen holds, centred on black, is the
# in-memory front end's golden of that size (tests/unit/
# sharp_full_screen_test.cpp) to the byte, the blinking cursor's cell aside.
#
# - check_sharp_fullscreen: --fullscreen on 1920 x 1080 shows the title at
#   1685 / 640 = 2.63x, 1685 x 1080 from x = 117, as title-sharp-1685x1080.png.
# - check_sharp_board: the board after a move, in full screen through F11,
#   as board-sharp-WxH.png. The game deals at random, so the dealt board is
#   read off the window (at a whole scale) and brought by moves to the golden
#   board.png's; then tile 1 is moved, as the golden was made.
# The picture pixels of text cell ($1, $2) at $3 x $4, for paint_black:
# every pixel any part of its dots covers, and a pixel more either way,
# which a weighted edge reaches.
sharp_cell_rect() {
  local col=$1 row=$2 w=$3 h=$4
  echo "$(((4 + 8 * col) * w / 640 - 1)),$((16 * row * h / 410 - 1))" \
    "$((((12 + 8 * col) * w + 639) / 640)),$(((16 * (row + 1) * h + 409) / 410))"
}

# Check: PNG $1 of the main window is the whole screen, $2 x $3 pixels: the
# golden tests/golden/$4.png (W x H in its name) from x = (screen - W) / 2,
# black either side, but for text cell ($5, $6) where the cursor blinks.
shows_sharp() {
  local shot=$1 sw=$2 sh=$3 golden=$4 col=$5 row=$6 size w h x
  size=${golden##*-} w=${size%x*} h=${size#*x}
  x=$(((sw - w) / 2))
  size=$(identify -format '%wx%h' "$shot")
  [ "$size" = "${sw}x${sh}" ] || { SEEN="a screenshot of $size"; return 1; }
  [ -f "$E2E_TMP/black_${x}x${sh}.ppm" ] || convert -size "${x}x${sh}" xc:black "$E2E_TMP/black_${x}x${sh}.ppm"
  [ -f "$E2E_TMP/black_$((sw - x - w))x${sh}.ppm" ] ||
    convert -size "$((sw - x - w))x${sh}" xc:black "$E2E_TMP/black_$((sw - x - w))x${sh}.ppm"
  matches_image "$shot" "$E2E_TMP/black_${x}x${sh}.ppm" 0 0 || { SEEN="left margin: $SEEN"; return 1; }
  matches_image "$shot" "$E2E_TMP/black_$((sw - x - w))x${sh}.ppm" $((x + w)) 0 ||
    { SEEN="right margin: $SEEN"; return 1; }
  matches_image "$shot" "$GOLDEN/$golden.png" "$x" 0 "$(sharp_cell_rect "$col" "$row" "$w" "$h")"
}

check_sharp_fullscreen() {
  start_uzu15 --fullscreen
  wait_for "$SCREEN_SECONDS" "--fullscreen: the main window over the whole screen" has_geometry "$WID" "0 0 1920 1080"
  # The title's cursor blinks in cell (59, 18).
  wait_screen sharp "--fullscreen: the golden sharp title at 2.63x, centred on black" \
    shows_sharp 1920 1080 title-sharp-1685x1080 59 18
  close_and_expect_exit_0
}

# Check: PNG $1 of a window at a whole scale, shrunk to 1x, passes check $2
# with the arguments after it.
at_1x() {
  local shot=$1 check=$2
  shift 2
  convert "$shot" -sample '640x410!' "$E2E_TMP/at_1x.ppm"
  "$check" "$E2E_TMP/at_1x.ppm" "$@"
}

# check_sharp_board SCREEN_WIDTH SCREEN_HEIGHT GOLDEN: the board after a
# move in full screen on a screen of that size is tests/golden/GOLDEN.png.
check_sharp_board() {
  local sw=$1 sh=$2 golden=$3 goal entries tile
  shows_board "$GOLDEN/board.png" || fail "the golden board reads as no board: $SEEN"
  goal=${BOARD[*]}
  start_uzu15
  wait_screen title "the title in its window" at_1x shows_title
  press space  # the title screen: any key boots
  type_keys "RUN"
  press Return
  press space  # the announcement: any key shows the board
  wait_screen board "the dealt board" at_1x shows_board
  entries=$(node "$E2E_DIR/board_path.mjs" "${BOARD[*]}" "$goal") || fail "no way found from ${BOARD[*]} to $goal"
  echo "dealt ${BOARD[*]}: $(wc -w <<<"$entries") moves to the golden board"
  for tile in $entries; do
    type_keys "$tile"
    press Return
  done
  # The cursor stands after the move prompt, in cell (42, 13).
  wait_screen golden_board "the golden board, reached by moves" at_1x shows_screen "$GOLDEN/board.png" "42 13"
  type_keys 1
  press Return
  press F11
  wait_for "$SCREEN_SECONDS" "F11: the main window over the whole screen" has_geometry "$WID" "0 0 $sw $sh"
  wait_screen sharp_board "F11: the board after tile 1 moved, as $golden, centred on black" \
    shows_sharp "$sw" "$sh" "$golden" 42 13
  close_and_expect_exit_0
}
