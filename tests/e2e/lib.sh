# Helpers for end-to-end tests, sourced by each test script. run_under_xvfb.sh
# has set DISPLAY, UZU15 (the binary) and E2E_TMP (a scratch folder); CTest
# sets WM_CLOSE (the wm_close tool).

fail() { echo "FAIL: $*" >&2; exit 1; }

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

# Starts the program (with the options given) and waits until its main
# window is mapped; sets UZU15_PID, WID and UZU15_STARTED_MS (just before the
# program was started). The program's stderr goes to the file UZU15_STDERR
# names, if any.
start_uzu15() {
  UZU15_STARTED_MS=$(now_ms)
  if [ -n "${UZU15_STDERR:-}" ]; then "$UZU15" "$@" 2>"$UZU15_STDERR" & else "$UZU15" "$@" & fi
  UZU15_PID=$!
  WID=
  local deadline=$((SECONDS + 10))
  while [ -z "$WID" ]; do
    [ $SECONDS -lt $deadline ] || fail "the main window did not appear"
    kill -0 "$UZU15_PID" 2>/dev/null || fail "the program ended before its window appeared"
    WID=$(xdotool search --onlyvisible --classname uzu15 2>/dev/null | head -n 1) || true
    [ -n "$WID" ] || sleep 0.02
  done
}

# Asks a window (default: the main window) to close as a window manager would.
wm_close() {
  "$WM_CLOSE" "${1:-$WID}" || fail "cannot send WM_DELETE_WINDOW to window ${1:-$WID}"
}

# The geometry of a window as "X Y WIDTH HEIGHT" (absolute position).
window_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
    /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}'
}

# Saves what a window shows (default: the main window) as a PNG.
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

# Types text into the focused window, one key at a time, and lets it settle.
type_keys() {
  xdotool type --delay 30 "$1"
  sleep 0.2
}
press() {
  xdotool key --delay 30 "$@"
  sleep 0.2
}

# Waits up to $1 seconds for the program to end and sets EXIT_CODE to its
# exit code, or to "timeout". (Not in a $(...): only this shell can wait.)
wait_exit() {
  local deadline=$((SECONDS + $1))
  EXIT_CODE=timeout
  while kill -0 "$UZU15_PID" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || return 0
    sleep 0.05
  done
  EXIT_CODE=0
  wait "$UZU15_PID" || EXIT_CODE=$?
}

# Fails unless the program is still running.
expect_alive() {
  kill -0 "$UZU15_PID" 2>/dev/null && return 0
  local code=0
  wait "$UZU15_PID" || code=$?
  fail "$1: the program ended with exit code $code"
}

# Resizes a window as a tiling window manager would, and waits until it has
# that size.
resize_window() {
  local id=$1 width=$2 height=$3
  xdotool windowsize "$id" "$width" "$height"
  local deadline=$((SECONDS + 5))
  until [ "$(window_geometry "$id" 2>/dev/null | cut -d' ' -f3-)" = "$width $height" ]; do
    expect_alive "resizing window $id to ${width}x${height}"
    [ $SECONDS -lt $deadline ] || fail "window $id did not take the size ${width}x${height}"
    sleep 0.05
  done
  sleep 0.3
}

# The number of lit pixels of a PNG outside the rectangles "X0,Y0 X1,Y1"
# (inclusive) that follow.
lit_outside() {
  local file=$1
  shift
  paint_black "$file" "$E2E_TMP/lit_outside.png" "$@"
  convert "$E2E_TMP/lit_outside.png" -fill white +opaque black -format "%[fx:round(mean*w*h)]" info:
}

# Waits for the help window to appear and sets HELP_ID.
wait_help_window() {
  HELP_ID=$(timeout 5 bash -c "until xdotool search --onlyvisible --classname uzu15 | grep -vx '$WID'; do sleep 0.05; done" |
    head -n 1) || fail "the help window did not appear"
}

# Screenshot $1 shows, in its rectangle of 640N x 410N pixels at ($2, $3), the
# golden title at N = $4 (the blinking cursor's cell aside): each pixel an
# N x N block of one colour, and the blocks, shrunk, the golden image.
expect_scaled_title() {
  local shot=$1 x=$2 y=$3 n=$4 what=$5 diff
  convert "$shot" -crop "$((640 * n))x$((410 * n))+$x+$y" +repage "$E2E_TMP/scaled.png"
  convert "$E2E_TMP/scaled.png" -sample "640x410!" "$E2E_TMP/shrunk.png"
  convert "$E2E_TMP/shrunk.png" -sample "$((640 * n))x$((410 * n))!" "$E2E_TMP/blocks.png"
  diff=$(png_difference "$E2E_TMP/scaled.png" "$E2E_TMP/blocks.png")
  [ "$diff" = 0 ] || fail "$what: $diff pixels are not part of whole ${n}x${n} blocks"
  paint_black "$E2E_TMP/shrunk.png" "$E2E_TMP/shrunk_masked.png" "476,288 483,303"
  diff=$(png_difference "$E2E_TMP/shrunk_masked.png" "$E2E_DIR/../golden/title.png")
  [ "$diff" = 0 ] || fail "$what: the title shrunk by $n differs from the golden image in $diff pixels"
}

# --- A window manager for a test, and the flood's helpers (tests/e2e/flood_lib.sh).

# Starts openbox and waits until it manages the screen; it ends with the test.
start_openbox() {
  openbox --sm-disable >"$E2E_TMP/openbox.log" 2>&1 &
  OPENBOX_PID=$!
  local deadline=$((SECONDS + 10))
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
    [ $SECONDS -lt $deadline ] || { cat "$E2E_TMP/openbox.log" >&2; fail "openbox did not start"; }
    kill -0 $OPENBOX_PID 2>/dev/null || { cat "$E2E_TMP/openbox.log" >&2; fail "openbox ended"; }
    sleep 0.05
  done
}
