# Helpers for end-to-end tests, sourced by each test script. run_under_xvfb.sh
# has set DISPLAY, UZU15 (the binary) and E2E_TMP (a scratch folder).

fail() { echo "FAIL: $*" >&2; exit 1; }

# Starts the program and waits until its main window is mapped; sets UZU15_PID
# and WID.
start_uzu15() {
  "$UZU15" &
  UZU15_PID=$!
  WID=$(timeout 10 xdotool search --sync --onlyvisible --classname uzu15 | head -n 1) ||
    fail "the main window did not appear"
  [ -n "$WID" ] || fail "the main window did not appear"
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

# The number of pixels in which two PNGs differ.
png_difference() {
  compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1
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
