# A real screen reader for end-to-end tests of the Linux program: Debian's
# Orca on the test's own X server, with a session bus of its own, the
# accessibility (AT-SPI) bus announced on it and on the X root window,
# speech-dispatcher with espeak-ng playing into ALSA's null device, and
# Orca's debug log (written a line at a time by the page's harness,
# tests/web/orca/orca_logged.py) telling what it said. Sourced after lib.sh:
#
#   source "$E2E_DIR/lib.sh"
#   source "$E2E_DIR/orca_lib.sh"
#   orca_start               # all of it, Orca on; torn down when the test ends
#   start_uzu15              # the program, seen by Orca (ORCA_ENV is exported)
#   orca_mark                # what comes after this is what the next waits see
#   wait_heard 10 "the title" orca_said_in_order "UZU" "Press any key."
#
# orca_heard prints what Orca said since the mark, one utterance a line (a
# line break within one as " | "); orca_said_in_order checks that the
# utterances since the mark, run together, hold each of its arguments (fixed
# strings) in that order.

ORCA_DIR=$E2E_TMP/orca
ORCA_LOG=$ORCA_DIR/orca.log
ORCA_MARK=0
ORCA_GROUPS=()

# Each process a group of its own (setsid), stopped with all it started.
orca_spawn() {
  local log=$1
  shift
  setsid "$@" >"$ORCA_DIR/$log" 2>&1 </dev/null &
  ORCA_GROUPS+=($!)
}

orca_stop() {
  local group deadline=$((SECONDS + 5))
  for group in "${ORCA_GROUPS[@]}"; do kill -TERM -- "-$group" 2>/dev/null || true; done
  for group in "${ORCA_GROUPS[@]}"; do
    while kill -0 -- "-$group" 2>/dev/null && [ $SECONDS -lt $deadline ]; do sleep 0.05; done
    kill -KILL -- "-$group" 2>/dev/null || true
  done
  ORCA_GROUPS=()
}

# CTest ends a test that runs too long with SIGKILL, and no trap runs: a
# watcher outside the test's processes stops the session once it has gone.
orca_watch_the_test() {
  local test_pid=$$ groups="${ORCA_GROUPS[*]}"
  (
    set +e
    trap '' HUP INT TERM
    (
      while kill -0 "$test_pid" 2>/dev/null; do sleep 1; done
      for group in $groups; do kill -KILL -- "-$group" 2>/dev/null; done
    ) &
  ) </dev/null >/dev/null 2>&1
}

# Everything Orca said, one utterance a line.
orca_all_heard() {
  /usr/bin/python3 - "$ORCA_LOG" <<'EOF'
import re, sys
try:
    text = open(sys.argv[1], encoding='utf-8').read()
except FileNotFoundError:
    text = ''
for entry in re.split(r'\n(?=\d\d:\d\d:\d\d\.\d+ - )', text):
    m = re.match(r"^\d\d:\d\d:\d\d\.\d+ - SPEECH OUTPUT: '(.*)' ?\[?(\{[^\n]*\})?\]?\s*$", entry, re.S)
    if m:
        # The log indents an utterance's further lines as its own.
        print(' | '.join((line[18:] if line.startswith(' ' * 18) else line).rstrip() for line in m.group(1).split('\n')))
EOF
}
orca_heard() { orca_all_heard | tail -n +$((ORCA_MARK + 1)); }
orca_mark() { ORCA_MARK=$(orca_all_heard | wc -l); }

# Check: the utterances since the mark hold the arguments in this order.
orca_said_in_order() {
  local heard rest part
  heard=$(orca_heard | tr '\n' ' ')
  rest=$heard
  SEEN="Orca said: ${heard:0:1500}"
  for part in "$@"; do
    case $rest in
      *"$part"*) rest=${rest#*"$part"} ;;
      *) SEEN="no \"$part\" (in order) in what Orca said: ${heard:0:1500}"; return 1 ;;
    esac
  done
}
# Check: Orca said exactly this line (of an utterance) since the mark.
orca_said_line() {
  orca_heard | sed 's/ | /\n/g' | grep -qxF -- "$1" || { SEEN="Orca said: $(orca_heard | tr '\n' '~' | head -c 1500)"; return 1; }
}
# wait_heard SECONDS WHAT CHECK [ARGUMENTS...]: wait_for, on Orca's log.
wait_heard() { wait_for "$@"; }

orca_up() {
  SEEN=$(tail -n 5 "$ORCA_DIR/orca.out" 2>/dev/null)
  kill -0 -- "-${ORCA_GROUPS[-1]}" 2>/dev/null || fail "Orca ended: $SEEN"
  orca_all_heard | grep -qxF "Screen reader on."
}
orca_bus_address() { [ -s "$ORCA_DIR/bus-address" ]; }
orca_speechd_socket() { [ -S "$ORCA_DIR/run/speech-dispatcher/speechd.sock" ]; }
orca_a11y_bus() { xprop -root AT_SPI_BUS 2>/dev/null | grep -q 'unix:'; }

# The session bus and, unless told "no-a11y", the accessibility bus
# announced on it and on the root window; orca_start starts them first.
orca_start_buses() {
  rm -f "$ORCA_DIR/bus-address"
  mkdir -p "$ORCA_DIR"/{run/speech-dispatcher,home,config,data,cache}
  chmod 700 "$ORCA_DIR/run"
  export HOME=$ORCA_DIR/home XDG_RUNTIME_DIR=$ORCA_DIR/run XDG_CONFIG_HOME=$ORCA_DIR/config
  export XDG_DATA_HOME=$ORCA_DIR/data XDG_CACHE_HOME=$ORCA_DIR/cache LANG=C.UTF-8
  trap orca_stop EXIT
  trap 'exit 143' TERM INT HUP
  setsid dbus-daemon --session --nofork --print-address=3 3>"$ORCA_DIR/bus-address" \
    >"$ORCA_DIR/bus.log" 2>&1 </dev/null &
  ORCA_GROUPS+=($!)
  wait_for 10 "the session bus" orca_bus_address
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$ORCA_DIR/bus-address")
  export DBUS_SESSION_BUS_ADDRESS
  [ "${1:-}" != no-a11y ] || return 0
  # The accessibility bus, announced on the session bus and on the X root
  # window, where the program and Orca look for it.
  orca_spawn at-spi.log /usr/libexec/at-spi-bus-launcher --launch-immediately
  wait_for 10 "the accessibility bus on the root window" orca_a11y_bus
}

orca_start() {
  orca_start_buses
  # speech-dispatcher of its own: its socket where Orca's client looks for
  # it, sound into ALSA's null device, espeak-ng the voice.
  cp -r /etc/speech-dispatcher "$ORCA_DIR/speechd"
  printf '\nAudioOutputMethod "alsa"\nDefaultModule espeak-ng\n' >>"$ORCA_DIR/speechd/speechd.conf"
  printf 'pcm.!default { type null }\n' >"$HOME/.asoundrc"
  local socket=$ORCA_DIR/run/speech-dispatcher/speechd.sock
  orca_spawn speechd.out speech-dispatcher -s -t 0 -C "$ORCA_DIR/speechd" -c unix_socket -S "$socket" \
    -P "$ORCA_DIR/speechd.pid" -L "$ORCA_DIR/speechd-logs"
  export SPEECHD_ADDRESS=unix_socket:$socket
  wait_for 10 "speech-dispatcher's socket" orca_speechd_socket
  orca_spawn orca.out "$E2E_DIR/../web/orca/orca_logged.py" "$ORCA_LOG" "$ORCA_DIR/orca-prefs"
  orca_watch_the_test
  wait_for 30 "Orca switched on" orca_up
}

# Check: an utterance since the mark matches the extended regular expression.
orca_said_matching() { orca_heard | grep -qE -- "$1" || { SEEN="Orca said: $(orca_heard | tr '\n' '~' | head -c 1500)"; return 1; }; }

# The program as an AT-SPI client sees it (atspi_probe.py).
atspi_probe() { /usr/bin/python3 -W ignore "$E2E_DIR/atspi_probe.py" "$@"; }
# Checks: the focused window's line with the caret is $1, or ends with $1.
caret_line_is() { SEEN=$(atspi_probe caret-line) && [ "$SEEN" = "$1" ]; }
caret_line_ends_with() { SEEN=$(atspi_probe caret-line) && [[ $SEEN == *"$1" ]]; }
