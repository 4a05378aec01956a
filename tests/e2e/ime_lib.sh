# A real Japanese input method for end-to-end tests: IBus with the Mozc
# engine, on the test's own X server and a private D-Bus session bus, the
# program under test typing through it. Sourced after lib.sh (which gives
# DISPLAY, E2E_TMP, fail and wait_for):
#
#   source "$E2E_DIR/lib.sh"
#   source "$E2E_DIR/ime_lib.sh"
#   ime_start                  # the whole stack; torn down when the test ends
#   UZU15=$IME_UZU15 start_uzu15 --scale=2    # the program, typing through it
#   type_keys run              # Mozc composes "るｎ" in hiragana
#   wait_for 10 "るｎ" ime_composing "るｎ"    # what IBus told the program
#   ime_cursor_location        # "X Y W H": where the program last said its cursor is
#
# Mozc's server will not run as root, and the tests do run as root (in CI),
# so there the input method and every program that types through it run as
# the unprivileged user IME_UID (nobody; anyone else runs them as
# themselves), with a HOME of their own in a temporary folder (IME_HOME)
# that the harness removes at the end. Xvfb, started without -auth, takes
# that user's connections. xdotool, screenshots and the rest of lib.sh stay
# with the test's own user: X does not care who sends the keys.
#
# Mozc starts in hiragana (its ibus_config.textproto: active_on_launch),
# and IBus's one engine is Mozc for every input context. In Mozc's keymap
# F9 turns what is being composed into full-width letters, and a second F9
# into full-width capitals (being converted); Enter commits; Escape cancels
# the composition (while converting, it goes back to composing first).
# Digits compose as full-width digits, a space with nothing composed is a
# full-width space, committed at once. Space while composing converts, and
# then Mozc shows its own candidate window below the cursor, over the
# program's: a screenshot of the program then shows it too. ime_start has
# seen a probe of its own (ime_probe.py) get あ for a, so the program's
# first key is already composed.
#
# Other programs through the same stack: run each with "${IME_AS[@]}", which
# gives it the user and the environment: the session bus, XMODIFIERS=@im=ibus,
# GTK_IM_MODULE and QT_IM_MODULE=ibus, SDL_IM_MODULE=ibus, HOME and the XDG
# folders under IME_HOME; its working folder is IME_HOME, since the test's
# own may be closed to that user. Files it needs must be readable by that
# user: ime_copy_for_user copies a file or a folder into IME_HOME.
# ime_cursor_location, ime_composition and ime_composing work for any
# client of IBus.
#   - Chromium (the web page): "${IME_AS[@]}" chromium --ozone-platform=x11
#     --user-data-dir="$IME_HOME/chromium" ... on the test's X server, or a
#     node driver that launches it, started the same way. Headed, not
#     --headless: the headless platform has no input method. GTK's IBus
#     module (package ibus-gtk3, which ibus recommends) carries its keys
#     to IBus; it reports its caret with SetCursorLocation in screen pixels.
#   - Wine (the Windows program): "${IME_AS[@]}" env WINEPREFIX="$IME_HOME/wine"
#     wine ...; Wine's X11 driver talks XIM (XMODIFIERS=@im=ibus), which
#     ibus-daemon --xim serves through ibus-x11. A prefix made by root cannot
#     be used by that user: make it under IME_HOME, or copy one there and
#     chown -R it to IME_UID.

if [ "$(id -u)" = 0 ]; then
  IME_UID=65534 # nobody
  IME_SWITCH=(setpriv --reuid="$IME_UID" --regid="$IME_UID" --clear-groups)
else
  IME_UID=$(id -u)
  IME_SWITCH=()
fi
# How long IBus, Mozc and the bus may take to come up.
IME_START_SECONDS=20

# The user's profile of Mozc's IBus engine: the engine, as Mozc lists it by
# default, and hiragana from the start instead of direct input.
ime_mozc_config() {
  cat <<'CONFIG'
engines {
  name : "mozc-jp"
  longname : "Mozc"
  layout : "default"
  layout_variant : ""
  layout_option : ""
  rank : 80
}
active_on_launch: True
CONFIG
}

# The folder of the stack's files and its user's home, and what runs there.
ime_make_home() {
  IME_HOME=$(mktemp -d /tmp/uzu15-ime.XXXXXX)
  mkdir -p "$IME_HOME/.config/mozc" "$IME_HOME/.cache" "$IME_HOME/run"
  ime_mozc_config >"$IME_HOME/.config/mozc/ibus_config.textproto"
  [ ${#IME_SWITCH[@]} = 0 ] || chown -R "$IME_UID:$IME_UID" "$IME_HOME"
  chmod 700 "$IME_HOME" "$IME_HOME/run"
  # IBus's own bus. Its clients find it in the file ibus-daemon writes
  # under XDG_CONFIG_HOME (named after the machine id and DISPLAY), not in
  # IBUS_ADDRESS: SDL 2.26 takes that variable for the name of such a file.
  # SDL then goes through IBus's portal instead, as on a desktop:
  # ibus-daemon has the session bus start ibus-portal, which passes SDL's
  # calls on to IBus's bus, where the watch sees them in the order the
  # portal passed them on (not always the order SDL made them).
  IBUS_ADDRESS=unix:path=$IME_HOME/run/ibus
  # No accessibility bus: GTK in ibus-x11 would start one, which outlives
  # the test. IME_SESSION marks every process of this stack, also those
  # the engine spawns (mozc_server daemonizes), so that ime_stop finds them.
  # Under a moved clock (at_date.sh) the stack's user keeps a clock state of
  # its own: the test's is its user's alone.
  IME_AS=("${IME_SWITCH[@]}" env -C "$IME_HOME" -u FAKETIME_SHARED HOME="$IME_HOME" XDG_CONFIG_HOME="$IME_HOME/.config"
    XDG_CACHE_HOME="$IME_HOME/.cache" XDG_RUNTIME_DIR="$IME_HOME/run"
    DBUS_SESSION_BUS_ADDRESS="unix:path=$IME_HOME/run/session"
    XMODIFIERS=@im=ibus GTK_IM_MODULE=ibus QT_IM_MODULE=ibus SDL_IM_MODULE=ibus
    NO_AT_BRIDGE=1 GTK_A11Y=none GSETTINGS_BACKEND=memory IME_SESSION="$IME_HOME")
}

# Copies file or folder $1 into IME_HOME, where IME_UID may read it (and
# run what could be run); prints the copy's path.
ime_copy_for_user() {
  local copy
  copy=$IME_HOME/$(basename "$1")
  { cp -r "$1" "$copy" && chmod -R a+rX "$copy"; } || fail "cannot copy $1 for user $IME_UID"
  echo "$copy"
}

# The processes of this stack: IME_UID's with IME_SESSION=IME_HOME.
ime_processes() {
  local pid
  for pid in $(pgrep -u "$IME_UID"); do
    grep -qzx "IME_SESSION=$IME_HOME" "/proc/$pid/environ" 2>/dev/null && echo "$pid"
  done
  return 0
}

ime_stop() {
  [ -n "${IME_HOME:-}" ] || return 0
  local pids deadline=$((SECONDS + 5))
  pids=$(ime_processes)
  # shellcheck disable=SC2086  # a list of process ids
  [ -z "$pids" ] || kill $pids 2>/dev/null || true
  while [ -n "$(ime_processes)" ] && [ $SECONDS -lt $deadline ]; do sleep 0.05; done
  pids=$(ime_processes)
  # shellcheck disable=SC2086
  [ -z "$pids" ] || kill -KILL $pids 2>/dev/null || true
  # Kept with the test's screenshots (E2E_KEEP): what IBus said and heard.
  cp "$IME_HOME"/*.log "$E2E_TMP/" 2>/dev/null || true
  rm -rf "$IME_HOME"
  IME_HOME=
}

# CTest ends a test that takes too long with SIGKILL, to it and its
# descendants, and no trap runs: mozc_server, which has left its parent,
# and IME_HOME would stay. A watcher outside the test's tree of processes
# (and off its output, which CTest reads to the end) tears the stack down
# once the test has gone, however it went.
ime_watch_the_test() {
  local test_pid=$$
  (
    set +e
    trap '' HUP INT TERM
    (
      while kill -0 "$test_pid" 2>/dev/null; do sleep 1; done
      ime_stop
    ) &
  ) </dev/null >/dev/null 2>&1
}

# Prints the log $1 (a file in IME_HOME) and fails with message $2.
ime_fail_with_log() {
  echo "--- $1" >&2
  cat "$IME_HOME/$1" >&2 2>/dev/null || true
  fail "$2"
}

# Checks for ime_start's waits.
ime_bus_up() { "${IME_AS[@]}" dbus-send --session --dest=org.freedesktop.DBus / org.freedesktop.DBus.Peer.Ping 2>/dev/null; }
ime_daemon_lists_mozc() {
  kill -0 "$IME_IBUS_PID" 2>/dev/null || ime_fail_with_log ibus.log "ibus-daemon ended"
  "${IME_AS[@]}" ibus list-engine 2>/dev/null | grep -q '^ *mozc-jp '
}
ime_engine_is_mozc() {
  "${IME_AS[@]}" ibus engine mozc-jp >/dev/null 2>&1 || true
  SEEN=$("${IME_AS[@]}" ibus engine 2>&1)
  [ "$SEEN" = mozc-jp ]
}
# dbus-monitor is listening once it has seen a message sent for it to see:
# a signal of an input context that does not exist.
ime_monitor_attached() {
  "${IME_AS[@]}" dbus-send --bus="$IBUS_ADDRESS" --dest=org.freedesktop.IBus \
    /org/freedesktop/IBus/InputContext_0 org.freedesktop.IBus.InputContext.Reset 2>/dev/null
  grep -q 'InputContext_0; interface=org.freedesktop.IBus.InputContext; member=Reset' \
    "$IME_HOME/ibus_monitor.log" 2>/dev/null
}

# Starts the session bus, ibus-daemon with its XIM bridge and Mozc as the
# engine of every input context, and a watch of what input contexts tell
# IBus; sets IME_UZU15, the program under test as IME_UID with that
# environment (for start_uzu15 as UZU15), and tears it all down at exit.
ime_start() {
  ime_make_home
  trap ime_stop EXIT
  trap 'exit 143' TERM INT HUP
  ime_watch_the_test
  local deadline=$IME_START_SECONDS
  "${IME_AS[@]}" dbus-daemon --session --nofork --address="unix:path=$IME_HOME/run/session" \
    >"$IME_HOME/session_bus.log" 2>&1 &
  wait_for "$deadline" "the private session bus" ime_bus_up
  "${IME_AS[@]}" ibus-daemon --xim --panel=disable --emoji-extension=disable --config=disable \
    --cache=refresh --address="$IBUS_ADDRESS" --verbose >"$IME_HOME/ibus.log" 2>&1 &
  IME_IBUS_PID=$!
  wait_for "$deadline" "ibus-daemon listing the Mozc engine" ime_daemon_lists_mozc
  wait_for "$deadline" "Mozc as IBus's engine" ime_engine_is_mozc
  local probe
  probe=$(ime_copy_for_user "$E2E_DIR/ime_probe.py")
  wait_for "$deadline" "Mozc composing あ for a key a" "${IME_AS[@]}" python3 "$probe"
  # What input contexts are told and tell: their cursor's place, keys,
  # and what the engine composes.
  "${IME_AS[@]}" dbus-monitor --address "$IBUS_ADDRESS" \
    "interface='org.freedesktop.IBus.InputContext'" >"$IME_HOME/ibus_monitor.log" 2>&1 &
  wait_for "$deadline" "dbus-monitor on IBus's bus" ime_monitor_attached
  IME_UZU15=$IME_HOME/uzu15_as_user
  ime_copy_for_user "$UZU15" >/dev/null
  {
    echo '#!/bin/sh'
    printf 'exec'
    printf ' %q' "${IME_AS[@]}" "$IME_HOME/$(basename "$UZU15")"
    printf ' "$@"\n'
  } >"$IME_UZU15"
  chmod 755 "$IME_UZU15"
}

# The place an input context last gave IBus for its cursor, as
# "X Y WIDTH HEIGHT" in screen pixels (SetCursorLocation), or prefixed
# "relative" in window pixels (SetCursorLocationRelative); nothing if none.
ime_cursor_location() {
  awk 'BEGIN { n = 4 }
       /^method call .*member=SetCursorLocation(Relative)?$/ {
         relative = ($0 ~ /Relative$/); n = 0; next }
       n < 4 && /^ +int32 / { v[n++] = $2; if (n == 4) last = (relative ? "relative " : "") v[0] " " v[1] " " v[2] " " v[3]; next }
       /^(method call|signal|method return|error)/ { n = 4 }
       END { if (last != "") print last }' "$IME_HOME/ibus_monitor.log"
}
# Check: the input context's cursor is at "X Y WIDTH HEIGHT" $1.
ime_cursor_at() {
  SEEN=$(ime_cursor_location)
  SEEN=${SEEN:-no cursor place at all}
  [ "$SEEN" = "$1" ]
}

# What the input method last told an input context it is composing
# (UpdatePreeditText); empty once it has hidden it (HidePreeditText: the
# composition was cancelled) or before anything was composed.
ime_composition() {
  awk '/^signal .*member=UpdatePreeditText$/ { want = 1; next }
       /^signal .*member=HidePreeditText$/ { text = ""; want = 0; next }
       want && /^ +string "/ && !/"IBusText"$/ { t = $0; sub(/^ +string "/, "", t); sub(/"$/, "", t); text = t; want = 0 }
       END { print text }' "$IME_HOME/ibus_monitor.log"
}
# Check: the input method composes $1 (empty: nothing).
ime_composing() {
  local composing
  composing=$(ime_composition)
  SEEN="'$composing'"
  [ "$composing" = "$1" ]
}

# --- What the screen must show while composing --------------------------------

# with_composition OUT SCREEN COL ROW TEXT [converting]: writes to OUT the
# screen PNG SCREEN with TEXT composed at cell COL, ROW over it, drawn by
# the reference renderer (DRAW_CELLS): white on black and underlined on the
# cells' last dot row, reversed while it is being converted, clipped at the
# picture's right edge.
with_composition() {
  local out=$1 screen=$2 col=$3 row=$4 text=$5 how=${6:-} columns x0 y0 x1 y1
  columns=$(printf '%s' "$text" | iconv -f UTF-8 -t CP932 | wc -c)
  x0=$((4 + 8 * col)) y0=$((16 * row))
  x1=$((x0 + 8 * columns - 1)) y1=$((y0 + 15))
  [ $x1 -le 639 ] || x1=639
  echo "$row $col FFFFFF $text" | iconv -f UTF-8 -t CP932 | "$DRAW_CELLS" 640 410 >"$E2E_TMP/composed.ppm" ||
    fail "the reference renderer failed"
  convert "$screen" -fill black -draw "rectangle $x0,$y0 $x1,$y1" \
    \( "$E2E_TMP/composed.ppm" -fill white -draw "rectangle $x0,$y1 $x1,$y1" \) -compose lighten -composite \
    "$out"
  [ "$how" != converting ] || convert "$out" -region "$((x1 - x0 + 1))x16+$x0+$y0" -negate "$out"
}

# wait_picture NAME WHAT SCREEN N [COL ROW]: waits (as wait_screen) until
# the main window shows the screen PNG SCREEN at scale N, each of its pixels
# an N x N block, but for the cursor's cell COL ROW if given (it blinks).
# The window must be the picture's size. Each try costs a screenshot and one
# or two ImageMagick runs, so that it keeps up on a loaded machine.
wait_picture() {
  local name=$1 what=$2 screen=$3 n=$4 cursor=${5:-} col row mask=()
  if [ -n "$cursor" ]; then
    read -r col row <<<"$cursor"
    mask=(-fill black -draw "rectangle $((n * (4 + 8 * col))),$((n * 16 * row)) $((n * (12 + 8 * col) - 1)),$((n * 16 * (row + 1) - 1))")
  fi
  convert "$screen" -sample "$((640 * n))x$((410 * n))!" "${mask[@]}" "$E2E_TMP/$name.expected.ppm"
  wait_screen "$name" "$what" picture_is "$E2E_TMP/$name.expected.ppm" "${mask[@]}"
}
# Check: PNG $1, with ImageMagick's drawing options $3... applied, is the
# image $2 to the pixel.
picture_is() {
  local shot=$1 expected=$2 diff
  shift 2
  if [ $# -gt 0 ]; then
    convert "$shot" "$@" "$shot.masked.ppm"
    shot=$shot.masked.ppm
  fi
  diff=$(png_difference "$shot" "$expected")
  SEEN="$diff pixels differ from $(basename "$expected")"
  [ "$diff" = 0 ]
}
