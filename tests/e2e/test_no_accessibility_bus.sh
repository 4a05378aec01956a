#!/usr/bin/env bash
# Where no accessibility bus is announced, nothing of the program's
# accessibility bridge starts: no thread of its own, and not a word to the
# session bus about accessibility (which would start the AT-SPI bus on a
# desktop that has none running); NO_AT_BRIDGE=1 keeps it off where one is.
# And where one is announced, the bridge is there, its thread running and
# the program on the bus for any client, whether or not a screen reader
# listens.
set -euo pipefail
source "$E2E_DIR/lib.sh"
source "$E2E_DIR/orca_lib.sh"

bridge_thread() { grep -qx uzu15-atspi /proc/"$UZU15_PID"/task/*/comm; }
program_on_bus() { SEEN=$(atspi_probe tree 2>&1) && grep -q '^application|uzu15|' <<<"$SEEN"; }

# The title, then a key: the bridge would have started after the first frame.
play_a_little() {
  start_uzu15 "$@"
  wait_screen title "the title" shows_title
  press space
  boot_screen "$E2E_TMP/boot_expected.png"
  wait_screen boot "the boot screen" shows_screen "$E2E_TMP/boot_expected.png" "0 6"
}
stop_it() {
  wm_close
  wait_exit
  [ "$EXIT_CODE" = 0 ] || fail "$1: the program ended with $EXIT_CODE"
}

# No session bus, no accessibility bus.
(
  unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
  play_a_little
  ! bridge_thread || fail "no bus at all: the bridge's thread runs"
  stop_it "no bus at all"
  echo "ok: no bus at all, no bridge"
)

# A session bus, no accessibility bus, everything said on the session bus
# watched.
orca_start_buses no-a11y
dbus-monitor --session >"$E2E_TMP/session_bus.txt" 2>&1 &
monitor=$!
monitoring() { grep -q 'member=BecomeMonitor\|NameAcquired' "$E2E_TMP/session_bus.txt"; }
wait_for 10 "dbus-monitor on the session bus" monitoring
play_a_little
! bridge_thread || fail "a session bus without an accessibility bus: the bridge's thread runs"
stop_it "a session bus without an accessibility bus"
kill "$monitor"
if grep -q 'org\.a11y' "$E2E_TMP/session_bus.txt"; then
  grep 'org\.a11y' "$E2E_TMP/session_bus.txt" | head -n 5 >&2
  fail "the program asked the session bus about accessibility"
fi
echo "ok: a session bus but no accessibility bus, no bridge and not a word about accessibility on the session bus" \
  "($(grep -c '^method call' "$E2E_TMP/session_bus.txt") method calls seen there)"
orca_stop

# The accessibility bus announced, but NO_AT_BRIDGE=1.
orca_start_buses
(
  export NO_AT_BRIDGE=1
  play_a_little
  ! bridge_thread || fail "NO_AT_BRIDGE=1: the bridge's thread runs"
  ! program_on_bus || fail "NO_AT_BRIDGE=1: the program is on the accessibility bus"
  stop_it "NO_AT_BRIDGE=1"
  echo "ok: NO_AT_BRIDGE=1, no bridge"
)

# The accessibility bus announced: the bridge is there.
play_a_little
wait_for 10 "the bridge's thread" bridge_thread
wait_for 10 "the program on the accessibility bus" program_on_bus
stop_it "with an accessibility bus"
echo "ok: with an accessibility bus, the bridge and the program on the bus"
