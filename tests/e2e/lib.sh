# Helpers for end-to-end tests, sourced by each test script. run_under_xvfb.sh
# has set DISPLAY, UZU15 (the binary), E2E_DIR (this folder) and E2E_TMP (a
# scratch folder); CTest sets WM_CLOSE (the wm_close tool) and DRAW_CELLS (the
# reference renderer, draw_cells.cpp).
#
# No test sleeps and then looks: each waits for the screen or the state it
# expects (wait_for, wait_screen) until a deadline, and then fails naming
# what never came. A slow run (the one under valgrind) sets E2E_SLOWDOWN, by
# which every deadline is multiplied.

fail() { echo "FAIL: $*" >&2; exit 1; }

E2E_SLOWDOWN=${E2E_SLOWDOWN:-1}
GOLDEN=$E2E_DIR/../golden
# How long the program may take to show its window, to show what a key or
# a click brings, and to end once asked; the Windows tests' lib gives Wine
# longer. The main window is found by WINDOW_SEARCH (xdotool search's terms).
START_SECONDS=10
SCREEN_SECONDS=10
EXIT_SECONDS=5
WINDOW_SEARCH=(--classname uzu15)

# Xvfb resets whenever its last client leaves, and refuses clients while it
# does: a program started just then finds no display. One idle client that
# stays for the whole test keeps the server from resetting (it ends with the
# server). It prints the root window's properties once it is connected.
xprop -root -spy >"$E2E_TMP/x_keeper" 2>/dev/null &
for _ in $(seq 1 200); do
  [ -s "$E2E_TMP/x_keeper" ] && break
  sleep 0.01
done
[ -s "$E2E_TMP/x_keeper" ] || fail "cannot connect to the X server $DISPLAY"

# Milliseconds on the wall clock.
now_ms() { date +%s%3N; }

# --- Waiting -----------------------------------------------------------------

# wait_for SECONDS WHAT CHECK [ARGUMENTS...]: runs CHECK ARGUMENTS... until it
# succeeds; fails with "WHAT never came" once it has failed on a try begun
# after SECONDS (times the slowdown) had passed. CHECK may set SEEN to what
# it found instead, for the message.
wait_for() {
  local seconds=$(($1 * E2E_SLOWDOWN)) what=$2 late
  shift 2
  local deadline=$((SECONDS + seconds))
  SEEN=
  while :; do
    late=$((SECONDS >= deadline))
    "$@" && return 0
    [ $late = 0 ] || fail "$what never came within $seconds s${SEEN:+; last seen: $SEEN}"
    sleep 0.05
  done
}

# wait_screen NAME WHAT CHECK [ARGUMENTS...]: takes screenshots of the main
# window (of window SHOT_OF, if set) as $E2E_TMP/NAME.ppm until
# CHECK THAT_FILE ARGUMENTS... succeeds, within SCREEN_SECONDS; SHOT names the
# file. The program must go on running meanwhile.
wait_screen() {
  local name=$1 what=$2
  shift 2
  SHOT=$E2E_TMP/$name.ppm
  wait_for "$SCREEN_SECONDS" "$what" shot_passes "$what" "$@"
}
shot_passes() {
  local what=$1 check=$2
  shift 2
  expect_alive "waiting for $what"
  window_shot "$SHOT" "${SHOT_OF:-$WID}"
  "$check" "$SHOT" "$@"
}

# --- The program and its windows ----------------------------------------------

# Starts the program (with the options given) and waits until its main
# window is mapped; sets UZU15_PID, WID and MAPPED_AT: the window was mapped
# between MAPPED_AT[0] and MAPPED_AT[1] (ms). The program's stderr goes to
# the file UZU15_STDERR names, if any.
start_uzu15() {
  if [ -n "${UZU15_STDERR:-}" ]; then "$UZU15" "$@" 2>"$UZU15_STDERR" & else "$UZU15" "$@" & fi
  UZU15_PID=$!
  WID=
  local deadline=$((SECONDS + START_SECONDS * E2E_SLOWDOWN)) probe_start last_start
  last_start=$(now_ms)
  while :; do
    [ $SECONDS -lt $deadline ] || fail "the main window never came"
    expect_alive "waiting for the main window"
    probe_start=$(now_ms)
    WID=$(xdotool search --onlyvisible "${WINDOW_SEARCH[@]}" 2>/dev/null | head -n 1) || true
    [ -z "$WID" ] || break
    last_start=$probe_start
    sleep 0.02
  done
  MAPPED_AT=("$last_start" "$(now_ms)")
}

# Asks a window (default: the main window) to close as a window manager would.
wm_close() {
  "$WM_CLOSE" "${1:-$WID}" || fail "cannot send WM_DELETE_WINDOW to window ${1:-$WID}"
}

# Waits up to EXIT_SECONDS for the program to end and sets EXIT_CODE to its
# exit code, or to "timeout". (Not in a $(...): only this shell can wait.)
wait_exit() {
  local deadline=$((SECONDS + EXIT_SECONDS * E2E_SLOWDOWN))
  EXIT_CODE=timeout
  while kill -0 "$UZU15_PID" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || return 0
    sleep 0.05
  done
  EXIT_CODE=0
  wait "$UZU15_PID" || EXIT_CODE=$?
}

# The program ends with exit code 0 within EXIT_SECONDS; WHAT asked it to.
expect_exit_0() {
  wait_exit
  [ "$EXIT_CODE" = 0 ] || fail "$1: the program ended with $EXIT_CODE (timeout: it did not end)"
}
# Closes the main window as a window manager would; the program must end
# with exit code 0.
close_and_expect_exit_0() {
  wm_close
  expect_exit_0 "closing the main window"
}

# Fails unless the program is still running.
expect_alive() {
  kill -0 "$UZU15_PID" 2>/dev/null && return 0
  local code=0
  wait "$UZU15_PID" || code=$?
  fail "$1: the program ended with exit code $code"
}

# The geometry of a window as "X Y WIDTH HEIGHT" (absolute position).
window_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
    /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}'
}
# Checks: window $1 has the geometry $2 ("X Y WIDTH HEIGHT"); has the size
# $2 x $3.
has_geometry() {
  SEEN=$(window_geometry "$1" 2>/dev/null)
  [ "$SEEN" = "$2" ]
}
has_size() {
  SEEN=$(window_geometry "$1" 2>/dev/null | cut -d' ' -f3-)
  [ "$SEEN" = "$2 $3" ]
}

# Resizes a window as a tiling window manager would, and waits until it has
# that size. (What the program then draws there is the caller's to wait for.)
resize_window() {
  xdotool windowsize "$1" "$2" "$3" 2>/dev/null || fail "cannot resize window $1 to $2x$3"
  wait_for 5 "window $1 at the size $2x$3" has_size "$1" "$2" "$3"
}

# A window that is gone: destroyed; or, with "unmapped", at least not shown.
window_gone() {
  if [ "${2:-}" = unmapped ]; then
    ! xwininfo -id "$1" 2>/dev/null | grep -q IsViewable
  else
    ! xwininfo -id "$1" >/dev/null 2>&1
  fi
}
# wait_window_gone ID WHAT [unmapped]: WHAT made window ID go.
wait_window_gone() {
  wait_for 5 "the end of window $1 after $2" window_gone "$1" "${3:-}"
}

# The help window: a visible window of the program's other than the main
# window. Sets HELP_ID.
help_window_found() {
  HELP_ID=$(xdotool search --onlyvisible --classname uzu15 2>/dev/null | grep -vx "$WID" | head -n 1) || true
  [ -n "$HELP_ID" ]
}
wait_help_window() {
  wait_for "$SCREEN_SECONDS" "the help window" help_window_found
}

# Check: screenshot $1 of the help window shows the golden help window at
# scale $2, every pixel an N x N block.
shows_help_at() {
  convert "$1" -sample "376x208!" "$E2E_TMP/help_shrunk.png"
  matches_image "$E2E_TMP/help_shrunk.png" "$GOLDEN/help.png" 0 0
}

# click_leaves_help_open X Y WHAT: a click at (X, Y) on the screen must leave
# the help window as it was. To know the click was handled, the window is
# then made larger, which the program answers by drawing the same picture
# centred in it, and then given its size back; a click that closed the
# window would have been handled before either.
click_leaves_help_open() {
  local x=$1 y=$2 what=$3 w h
  read -r _ _ w h <<<"$(window_geometry "$HELP_ID")"
  window_shot "$E2E_TMP/help_before.ppm" "$HELP_ID"
  click_at "$x" "$y"
  resize_window "$HELP_ID" $((w + 200)) $((h + 100))
  SHOT_OF=$HELP_ID wait_screen help_larger "the help window, still open after $what, drawn centred" \
    matches_image "$E2E_TMP/help_before.ppm" 100 50
  resize_window "$HELP_ID" "$w" "$h"
  SHOT_OF=$HELP_ID wait_screen help_again "the help window as it was before $what" \
    matches_image "$E2E_TMP/help_before.ppm" 0 0
}

# Types text into the focused window, one key at a time. What it brings is
# the caller's to wait for.
type_keys() { xdotool type --delay 30 "$1"; }
press() { xdotool key --delay 30 "$@"; }

# Clicks at a place on the screen.
click_at() {
  xdotool mousemove "$1" "$2" click 1
}

# --- Pictures ------------------------------------------------------------------

# Saves what a window shows (default: the main window) as an image file, of
# the type its name ends in. The screenshots the tests wait on are PPM: on a
# loaded machine compressing PNG takes longer than anything else they do.
window_shot() {
  local file=$1 id=${2:-$WID}
  import -window "$id" "$file" 2>/dev/null || fail "cannot take a screenshot of window $id"
}

# The colour of one pixel of a PNG, as "R,G,B".
png_pixel() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

# The mean brightness (0 to 1) of the 8 x 16 cell whose top-left is window
# pixel ($1, $2), read from the screen: 1 where the cursor block covers a
# blank cell, 0 where nothing is lit.
cell_brightness() {
  import -window "${3:-$WID}" -crop "8x16+$1+$2" +repage -format '%[fx:mean]' info: 2>/dev/null ||
    fail "cannot read the cell at ($1, $2)"
}

# Copies PNG $1 to $2 with each rectangle "X0,Y0 X1,Y1" (inclusive) that
# follows painted black: for parts of the screen a test does not judge.
paint_black() {
  local in=$1 out=$2
  shift 2
  local draws=()
  for r in "$@"; do draws+=(-draw "rectangle $r"); done
  convert "$in" -fill black "${draws[@]}" "$out"
}

# The number of pixels in which two PNGs differ.
# (compare exits 1 when they differ: that is an answer, not a failure.)
png_difference() {
  { compare -metric AE "$1" "$2" null: 2>&1 || true; } | cut -d' ' -f1
}

# --- What the screen must show -------------------------------------------------

# The cell of the cursor block on the title screen, which blinks.
TITLE_CURSOR="476,288 483,303"
# The rectangle "X0,Y0 X1,Y1" of the text cell at column $1, row $2.
cell_rect() { echo "$(($1 * 8 + 4)),$(($2 * 16)) $(($1 * 8 + 11)),$(($2 * 16 + 15))"; }

# Check: PNG $1, cut to the size of the image $2 at ($3, $4), is that image
# to the pixel but for the rectangles that follow (painted black in both).
matches_image() {
  local file=$1 expected=$2 x=$3 y=$4 name size diff
  name=$(basename "$2")
  shift 4
  size=$(identify -format '%wx%h' "$expected")
  convert "$file" -crop "$size+$x+$y" +repage "$E2E_TMP/crop.ppm"
  if [ $# -gt 0 ]; then
    paint_black "$E2E_TMP/crop.ppm" "$E2E_TMP/crop.ppm" "$@"
    paint_black "$expected" "$E2E_TMP/expected_masked.ppm" "$@"
    expected=$E2E_TMP/expected_masked.ppm
  fi
  diff=$(png_difference "$E2E_TMP/crop.ppm" "$expected")
  SEEN="$diff pixels differ from $name"
  [ "$diff" = 0 ]
}
# Check: PNG $1 shows the golden title at ($2, $3) (default: its top left),
# the blinking cursor's cell aside.
shows_title() {
  matches_image "$1" "$GOLDEN/title.png" "${2:-0}" "${3:-0}" "$TITLE_CURSOR"
}

# Check: PNG $1 of a window $2 x $3 shows the title at N = $4 centred on
# black, each pixel of the golden one an N x N block (the blinking cursor's
# cell aside). With "crt" as $5, under the monitor's glass: the golden
# title-crt-Nx.png, and the cursor's cell aside with the pixel either side
# of it, which its glow reaches.
shows_title_centred() {
  local shot=$1 w=$2 h=$3 n=$4 look=${5:-plain} x y cursor expected diff reach=0
  expected=$E2E_TMP/title_${2}x${3}_${4}_$look.ppm
  [ "$look" = plain ] || reach=1
  x=$(((w - 640 * n) / 2)) y=$(((h - 410 * n) / 2))
  cursor="$((x + 476 * n - reach)),$((y + 288 * n)) $((x + 484 * n - 1 + reach)),$((y + 304 * n - 1))"
  if [ ! -f "$expected" ]; then
    if [ "$look" = plain ]; then
      convert "$GOLDEN/title.png" -sample "$((640 * n))x$((410 * n))!" "$E2E_TMP/title_scaled.ppm"
    else
      convert "$GOLDEN/title-crt-${n}x.png" "$E2E_TMP/title_scaled.ppm"
    fi
    convert "$E2E_TMP/title_scaled.ppm" -background black -gravity center -extent "${w}x${h}" \
      -fill black -draw "rectangle $cursor" "$expected"
  fi
  paint_black "$shot" "$E2E_TMP/title_masked.ppm" "$cursor"
  diff=$(png_difference "$E2E_TMP/title_masked.ppm" "$expected")
  SEEN="$diff pixels differ from the golden $look title at ${n}x, centred in ${w}x${h}"
  [ "$diff" = 0 ]
}

# Check: PNG $1, a screenshot at N = $2, shown plain, shrunk to 1x is the
# screen PNG $3 to the pixel but for the rectangles that follow.
shows_scaled_screen() {
  local shot=$1 n=$2 expected=$3
  shift 3
  convert "$shot" -sample "640x410!" "$E2E_TMP/shrunk.ppm"
  matches_image "$E2E_TMP/shrunk.ppm" "$expected" 0 0 "$@"
}

# expected_screen OUT BASE: writes to OUT the main screen BASE (a golden
# image's name, or "black") with text rows drawn anew by the reference
# renderer, one line of stdin each: "ROW COL COLOUR TEXT" draws TEXT from
# column COL of row ROW in COLOUR (white, yellow, cyan, magenta, red, green).
# Every row a line names is blanked first; "ROW 0 white" alone blanks it.
expected_screen() {
  local out=$1 base=$2 row col colour text hex blanks=() cells=""
  while read -r row col colour text; do
    case $colour in
      white) hex=FFFFFF ;; yellow) hex=FFFF00 ;; cyan) hex=00FFFF ;;
      magenta) hex=FF00FF ;; red) hex=FF0000 ;; green) hex=00FF00 ;;
      *) fail "expected_screen: no colour $colour" ;;
    esac
    blanks+=("0,$((row * 16)) 639,$((row * 16 + 15))")
    cells+="$row $col $hex $text"$'\n'
  done
  if [ "$base" = black ]; then
    convert -size 640x410 xc:black "$E2E_TMP/base.png"
  else
    paint_black "$GOLDEN/$base.png" "$E2E_TMP/base.png" "${blanks[@]}"
  fi
  printf '%s' "$cells" | iconv -f UTF-8 -t CP932 | "$DRAW_CELLS" 640 410 >"$E2E_TMP/cells.ppm" ||
    fail "the reference renderer failed"
  convert "$E2E_TMP/base.png" "$E2E_TMP/cells.ppm" -compose lighten -composite "$out"
}

# Check: PNG $1 is the screen PNG $2 but for the cells "COL ROW" that follow
# (where the cursor block may blink).
shows_screen() {
  local file=$1 expected=$2 masks=() cell
  shift 2
  for cell in "$@"; do masks+=("$(cell_rect $cell)"); done
  matches_image "$file" "$expected" 0 0 "${masks[@]}"
}

# Texts of the game's screens.
ANNOUNCEMENT="15 puzzle ----- Hit Any Key to Start !"
MOVE_PROMPT="何番を動かす?(1-15,[Enter],[BS],[G]iveUp):"
RETRY_QUESTION="もう一度挑戦しますか[Y]es or [N]o ?"
# The screen after a game, for expected_screen on black.
GAME_END_ROWS=$'0 0 yellow Game End.\n2 0 white OK'

# The boot screen's date row for expected_screen: today's date as $1 gives
# it, or else as the program's locale writes it (its D_FMT, which date's %x
# is). The golden boot screen was made on 12/15/26 in the C locale.
boot_date_row() { echo "3 0 white Date : ${1:-$(date +%x)}"; }
# Writes to $1 the boot screen of today (the date as for boot_date_row $2).
boot_screen() { boot_date_row "${2:-}" | expected_screen "$1" boot; }

# --- The board -----------------------------------------------------------------

# The fingerprints of the 16 board cells of PNG $1, one a line in the
# order of the cells: cell i shows its tile's number in the two text cells
# from column 6 + 4 (i mod 4), row 4 + 2 (i div 4), 16 x 16 pixels every 32.
board_cell_prints() {
  rm -rf "$E2E_TMP/cells" && mkdir "$E2E_TMP/cells"
  convert "$1" -crop 128x128+52+64 +repage -crop 32x32 +repage -crop 16x16+0+0 +repage -depth 8 \
    "$E2E_TMP/cells/%02d.rgb"
  md5sum "$E2E_TMP"/cells/*.rgb | cut -d' ' -f1
}
# The solved board, whose cell i holds tile i + 1, tells how each tile looks.
declare -A TILE_OF=()  # fingerprint -> tile number, 0 for the empty cell
learn_tiles() {
  local n=1 print
  TILE_OF[$(head -c $((16 * 16 * 3)) /dev/zero | md5sum | cut -d' ' -f1)]=0
  for print in $(board_cell_prints "$GOLDEN/completion.png" | head -n 15); do
    TILE_OF[$print]=$n
    n=$((n + 1))
  done
}
# Check: PNG $1 shows a board: the screen $2 (default: the golden board
# with its title, frame and move prompt) but for the cursor's cell $3
# ("COL ROW", default: after the prompt) and the board's 16 cells, which
# hold each of the tiles 0-15 once; it reads them into BOARD.
shows_board() {
  local file=$1 base=${2:-$GOLDEN/board.png} cursor=${3:-42 13} i print masks=()
  [ ${#TILE_OF[@]} -gt 0 ] || learn_tiles
  # shellcheck disable=SC2086  # the cursor's column and row
  masks=("$(cell_rect $cursor)")
  for i in $(seq 0 15); do
    masks+=("$(((6 + 4 * (i % 4)) * 8 + 4)),$(((4 + 2 * (i / 4)) * 16)) $(((6 + 4 * (i % 4)) * 8 + 19)),$(((4 + 2 * (i / 4)) * 16 + 15))")
  done
  matches_image "$file" "$base" 0 0 "${masks[@]}" || return 1
  BOARD=() i=0
  for print in $(board_cell_prints "$file"); do
    SEEN="board cell $i shows no tile"
    [ -n "${TILE_OF[$print]:-}" ] || return 1
    BOARD[i]=${TILE_OF[$print]}
    i=$((i + 1))
  done
  SEEN="the board is not a permutation of 0-15: ${BOARD[*]}"
  [ "$(printf '%s\n' "${BOARD[@]}" | sort -n | tr '\n' ' ')" = "$(seq 0 15 | tr '\n' ' ')" ]
}
# Check: PNG $1 shows the board that $2 (16 numbers) holds; $3 and $4 as
# for shows_board.
shows_this_board() {
  local file=$1 expected=$2
  shift 2
  shows_board "$file" "$@" || return 1
  SEEN="the board reads ${BOARD[*]}, not $expected"
  [ "${BOARD[*]}" = "$expected" ]
}

# The empty cell of BOARD, and a cell next to it (below, or above on the
# bottom row): sets BLANK and NEIGHBOUR.
pick_move() {
  local i
  for i in $(seq 0 15); do [ "${BOARD[i]}" != 0 ] || BLANK=$i; done
  if [ "$BLANK" -le 11 ]; then NEIGHBOUR=$((BLANK + 4)); else NEIGHBOUR=$((BLANK - 4)); fi
}
# Moves the tile in NEIGHBOUR (pick_move) by typing its number and Enter,
# and waits for the board with it in the empty cell and nothing else moved.
move_and_expect() {
  local tile=${BOARD[NEIGHBOUR]} expected=("${BOARD[@]}")
  expected[BLANK]=$tile
  expected[NEIGHBOUR]=0
  type_keys "$tile"
  press Return
  wait_screen move "tile $tile in cell $BLANK (${expected[*]})" shows_this_board "${expected[*]}"
}

# At the move prompt: G gives the game up, which asks on row 15 whether to
# play again, the board standing as it was; N ends the game with
# "Game End.".
give_up_and_end_game() {
  local board=${BOARD[*]}
  expected_screen "$E2E_TMP/gave_up_expected.png" board <<<"15 0 yellow $RETRY_QUESTION"
  press g
  wait_screen gave_up "the play-again question" \
    shows_this_board "$board" "$E2E_TMP/gave_up_expected.png" "35 15"
  expected_screen "$E2E_TMP/game_end_expected.png" black <<<"$GAME_END_ROWS"
  press n
  wait_screen game_end "Game End." shows_screen "$E2E_TMP/game_end_expected.png" "0 3"
}

# --- A window manager for a test, and the flood's helpers (tests/e2e/flood_lib.sh).

# Starts openbox and waits until it manages the screen; it ends with the test.
#
# Openbox (3.6) sets _NET_SUPPORTING_WM_CHECK as soon as it owns the screen,
# well before its start-up ends, and a window mapped in between may never be
# managed: the start-up can move the events pending then into openbox's own
# event queue, and its main loop wakes only for what Xlib holds or what comes
# later, so openbox sleeps with the MapRequest unanswered and the program
# waits for its window to be mapped until something else sends openbox an
# event.
# What openbox runs for --startup it runs only at the end of its start-up,
# just before its main loop: from then on every request wakes it.
start_openbox() {
  local ready=$E2E_TMP/openbox_ready
  rm -f "$ready"
  openbox --sm-disable --startup "touch '$ready'" >"$E2E_TMP/openbox.log" 2>&1 &
  OPENBOX_PID=$!
  local deadline=$((SECONDS + 10))
  until [ -e "$ready" ]; do
    [ $SECONDS -lt $deadline ] || { cat "$E2E_TMP/openbox.log" >&2; fail "openbox did not start"; }
    kill -0 $OPENBOX_PID 2>/dev/null || { cat "$E2E_TMP/openbox.log" >&2; fail "openbox ended"; }
    sleep 0.05
  done
}
