# A seeded random flood of input on a real program, and the checks after it,
# shared by the Linux program's flood (tests/e2e/flood.sh) and the Windows
# program's (tests/windows/e2e/flood.sh). Sourced after lib.sh, with the
# program started (UZU15_PID, WID). The sourcing script defines:
#   focus_top ID       give window ID the keyboard, waiting until it has it
#   resize_main W H    resize the main window (doing nothing where the
#                      platform has no way to resize it)
# and, where the program can fall behind the input it is sent:
#   catch_up           wait until the program has handled all of it
#
#   FLOOD_SECONDS  how long the flood lasts (default 60)
#   FLOOD_SEED     the seed of bash's RANDOM (default: a new one, printed, so
#                  that a failing run can be replayed with it)

FLOOD_SECONDS=${FLOOD_SECONDS:-60}
FLOOD_SEED=${FLOOD_SEED:-$(($(date +%s%N) % 1000000))}
readonly SCREEN_SIZE="1280 1024"
echo "flood: ${FLOOD_SECONDS} s, seed $FLOOD_SEED (replay with FLOOD_SEED=$FLOOD_SEED)"

# Every printable ASCII character but O and o: a line reading OFF would end
# the program in the middle of the flood.
readonly PRINTABLE='ABCDEFGHIJKLMNPQRSTUVWXYZabcdefghijklmnpqrstuvwxyz0123456789 !"#$%&()*+,-./:;<=>?@[]^_{|}~'"'"

# The open help window's id, or nothing: a window of the program's, other
# than the main one, of the help window's shape, 376 x 208 at the main
# window's factor, whole or not (a resized main window is filled sharply),
# each side rounded to a pixel.
help_window() {
  local w width height
  for w in $(xdotool search --onlyvisible --classname uzu15 2>/dev/null); do
    [ "$w" != "$WID" ] || continue
    read -r _ _ width height <<<"$(window_geometry "$w" 2>/dev/null)"
    [ "${width:-0}" -gt 0 ] || continue
    local off=$((width * 208 - height * 376))
    [ "${off#-}" -le $((208 + 376)) ] && { echo "$w"; return; }
  done
  return 0
}

# The window that takes keys: the help window while it is open.
top_window() {
  local help
  help=$(help_window)
  echo "${help:-$WID}"
}

# Resident memory of the program in KiB (its Wine process on Windows).
resident_kib() {
  awk '/^VmRSS:/{print $2}' "/proc/$UZU15_PID/status" 2>/dev/null || echo 0
}

# One click at screen position (x, y), kept on the screen: a window may stand
# partly off it.
click_on_screen() {
  local x=$1 y=$2 w h
  read -r w h <<<"$SCREEN_SIZE"
  x=$((x < 0 ? 0 : x >= w ? w - 1 : x)) y=$((y < 0 ? 0 : y >= h ? h - 1 : y))
  # Held a moment, as a hand holds it: a press on the main window starts a
  # drag, and a release that comes before the drag has begun leaves the
  # window manager (or Wine) moving the window until the next click.
  xdotool mousemove "$x" "$y" mousedown 1 sleep 0.05 mouseup 1
}

# Clicks the help window's OK box (image pixels are client pixels less the
# 2-pixel bevel).
click_help_ok() {
  local hx hy
  read -r hx hy _ _ <<<"$(window_geometry "$1" 2>/dev/null)"
  [ -n "$hy" ] || return 0
  click_on_screen $((hx + 2 + 330)) $((hy + 2 + 180))
}

# The flood itself. Counts the printable keys typed since the last Enter in
# TYPED_SINCE_ENTER (what settle has to erase) and the peak resident memory,
# sampled every 10 steps, in PEAK_KIB.
flood() {
  local end=$((SECONDS + FLOOD_SECONDS)) steps=0 r n text x y w h help rss
  TYPED_SINCE_ENTER=0 PEAK_KIB=0
  RANDOM=$FLOOD_SEED
  : >"$E2E_TMP/flood.log"
  while [ $SECONDS -lt $end ]; do
    if ! kill -0 "$UZU15_PID" 2>/dev/null; then
      echo "--- the flood's last steps, oldest first (r: the step's draw of 100):" >&2
      tail -n 40 "$E2E_TMP/flood.log" >&2
      expect_alive "step $steps of the flood (seed $FLOOD_SEED)"
    fi
    r=$((RANDOM % 100))
    echo "step $steps: r=$r" >>"$E2E_TMP/flood.log"
    if [ $r -lt 40 ]; then
      n=$((1 + RANDOM % 6)) text=
      while [ ${#text} -lt $n ]; do text+=${PRINTABLE:$((RANDOM % ${#PRINTABLE})):1}; done
      xdotool type --delay 20 -- "$text"
      echo "  typed $text" >>"$E2E_TMP/flood.log"
      TYPED_SINCE_ENTER=$((TYPED_SINCE_ENTER + n))
    elif [ $r -lt 52 ]; then
      xdotool key Return
      TYPED_SINCE_ENTER=0
    elif [ $r -lt 60 ]; then
      xdotool key BackSpace
    elif [ $r -lt 64 ]; then
      xdotool key Escape
    elif [ $r -lt 70 ]; then
      xdotool key "F$((1 + RANDOM % 12))"
    elif [ $r -lt 73 ]; then
      xdotool key alt+Return
    elif [ $r -lt 81 ]; then
      read -r x y w h <<<"$(window_geometry "$WID" 2>/dev/null)"
      click_on_screen $((x + RANDOM % ${w:-1})) $((y + RANDOM % ${h:-1}))
    elif [ $r -lt 85 ]; then
      read -r w h <<<"$SCREEN_SIZE"
      click_on_screen $((RANDOM % w)) $((RANDOM % h))
      focus_top "$(top_window)" || true
    elif [ $r -lt 88 ]; then
      xdotool type --delay 20 help
      xdotool key Return
      TYPED_SINCE_ENTER=0
    elif [ $r -lt 91 ]; then
      xdotool type --delay 20 run
      xdotool key Return
      TYPED_SINCE_ENTER=0
    elif [ $r -lt 95 ]; then
      help=$(help_window)
      if [ -n "$help" ]; then
        # (It may have gone since it was seen, closed by an earlier click.)
        if [ $((RANDOM % 2)) = 0 ]; then click_help_ok "$help"; else "$WM_CLOSE" "$help" 2>/dev/null || true; fi
      fi
    else
      resize_main $((320 + RANDOM % 880)) $((205 + RANDOM % 795))
    fi
    steps=$((steps + 1))
    if [ $((steps % 10)) = 0 ]; then
      rss=$(resident_kib)
      [ "$rss" -le "$PEAK_KIB" ] || PEAK_KIB=$rss
    fi
  done
  rss=$(resident_kib)
  [ "$rss" -le "$PEAK_KIB" ] || PEAK_KIB=$rss
  echo "flood: $steps steps"
}

not_full_screen() { [ "$(window_geometry "$WID" | cut -d' ' -f3-)" != "$SCREEN_SIZE" ]; }
window_size_is() { [ "$(window_geometry "$WID" | cut -d' ' -f3-)" = "$1 $2" ]; }
on_screen() {
  local x y w h sw sh
  read -r x y w h <<<"$(window_geometry "$WID")"
  read -r sw sh <<<"$SCREEN_SIZE"
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$sw" ] && [ $((y + h)) -le "$sh" ]
}
# The main window shows tests/golden/files.png, but for the cursor block's
# cell below "OK".
shows_files() {
  window_shot "$LAST_SHOT"
  paint_black "$LAST_SHOT" "$E2E_TMP/after_masked.png" "4,80 11,95"
  [ "$(png_difference "$E2E_TMP/after_masked.png" "$E2E_DIR/../golden/files.png")" = 0 ]
}

# Brings the program from wherever the flood left it to the "OK" prompt at
# 1x, and has it show FILES on a cleared screen, as tests/golden/files.png.
settle_and_list_files() {
  local help
  # Escape ends a move of the window a click may have left going.
  xdotool key Escape
  if declare -F catch_up >/dev/null; then catch_up; fi
  # The window closed must go; HELP typed while it was closing may open
  # another, which is looked for again.
  while help=$(help_window) && [ -n "$help" ]; do
    "$WM_CLOSE" "$help" 2>/dev/null || true
    wait_for 10 "the help window $help to close" window_gone "$help" unmapped
  done
  if ! not_full_screen; then
    focus_top "$WID" || fail "the main window did not take the keyboard in full screen"
    xdotool key F11
    wait_for 10 "the window to leave full screen" not_full_screen
  fi
  # At 1x, and wholly on the screen: clicks may have dragged it partly off.
  resize_main 640 410
  wait_for 10 "the window to take 640 x 410" window_size_is 640 410
  if ! on_screen; then
    xdotool windowmove "$WID" 100 100
    wait_for 10 "the window to come back onto the screen" on_screen
  fi
  focus_top "$WID" || fail "the main window did not take the keyboard"
  # Backspace switches the machine on or shows the board, then erases any
  # line; G gives a game up and N answers the question that follows; at the
  # prompt those two are a line to erase.
  xdotool key --delay 20 $(printf 'BackSpace %.0s' $(seq 0 $((TYPED_SINCE_ENTER + 8))))
  xdotool key --delay 20 g n BackSpace BackSpace
  xdotool type --delay 20 cls
  xdotool key Return
  xdotool type --delay 20 files
  xdotool key Return
  # What the window last showed is kept outside the test's scratch folder,
  # to be looked at when it never matches.
  LAST_SHOT=$(mktemp --suffix=.png)
  wait_for 15 "FILES on a cleared screen as tests/golden/files.png (last seen: $LAST_SHOT)" shows_files
  rm -f "$LAST_SHOT"
}

# After the flood: FILES answers, OFF ends the program with exit code 0, and
# resident memory stayed within $1 KiB.
expect_answers_after_flood() {
  local bound=$1
  settle_and_list_files
  xdotool type --delay 20 off
  xdotool key Return
  wait_exit
  [ "$EXIT_CODE" = 0 ] || fail "OFF after the flood ended the program with $EXIT_CODE (seed $FLOOD_SEED)"
  echo "resident memory: peak $PEAK_KIB KiB (bound $bound KiB)"
  [ "$PEAK_KIB" -le "$bound" ] || fail "resident memory reached $PEAK_KIB KiB, over $bound KiB (seed $FLOOD_SEED)"
}
