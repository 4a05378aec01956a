#!/usr/bin/env bash
# The command line is read before any window system starts: --help and
# --version answer without a display, and an option the program does not
# understand ends it with status 2 and one line on stderr, before it opens a
# window. CTest sets UZU15_VERSION to the project's version.
set -euo pipefail
source "$E2E_DIR/lib.sh"

# --- --help, -h and --version need no display. -----------------------------
# Each case: the arguments, then the first line expected on stdout.
cases=(
  "--help|Usage: uzu15 [--scale=N] [--fullscreen]"
  "-h|Usage: uzu15 [--scale=N] [--fullscreen]"
  "--version|uzu15 $UZU15_VERSION"
  "--scale=3 --version|uzu15 $UZU15_VERSION"
)
for case in "${cases[@]}"; do
  args=${case%%|*} expected=${case#*|}
  rc=0
  # shellcheck disable=SC2086  # the arguments are split on purpose
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 5 "$UZU15" $args \
    >"$E2E_TMP/out" 2>"$E2E_TMP/err" || rc=$?
  [ "$rc" = 0 ] || fail "uzu15 $args without a display ended with $rc: $(cat "$E2E_TMP/err")"
  first=$(head -n 1 "$E2E_TMP/out")
  [ "$first" = "$expected" ] || fail "uzu15 $args printed '$first' first, not '$expected'"
  [ ! -s "$E2E_TMP/err" ] || fail "uzu15 $args wrote to stderr: $(cat "$E2E_TMP/err")"
done

# --- Options it does not understand: status 2, one line, no window. --------
# Every window created on the display, even one destroyed at once, shows up
# as a CreateNotify on the root window.
stdbuf -oL xev -root -event substructure >"$E2E_TMP/xev" 2>&1 &
xev_pid=$!
sleep 0.5
for args in "--frobnicate" "--scale=9" "--scale=0" "--full" "run"; do
  rc=0
  # shellcheck disable=SC2086
  timeout 5 "$UZU15" $args >"$E2E_TMP/out" 2>"$E2E_TMP/err" || rc=$?
  [ "$rc" = 2 ] || fail "uzu15 $args ended with $rc, not 2 (124: it was still running)"
  [ "$(wc -l <"$E2E_TMP/err")" = 1 ] || fail "uzu15 $args: not one line on stderr: $(cat "$E2E_TMP/err")"
  grep -qF -- "uzu15: " "$E2E_TMP/err" || fail "uzu15 $args: stderr does not name the program"
  grep -qF -- "${args%%=*}" "$E2E_TMP/err" || fail "uzu15 $args: stderr does not name the option"
  [ ! -s "$E2E_TMP/out" ] || fail "uzu15 $args wrote to stdout"
done
sleep 0.3
! grep -q CreateNotify "$E2E_TMP/xev" || fail "an unknown option opened a window"

# The watch does see a window: the program started plainly opens one.
start_uzu15
for _ in $(seq 1 50); do
  grep -q CreateNotify "$E2E_TMP/xev" && break
  sleep 0.1
done
grep -q CreateNotify "$E2E_TMP/xev" || fail "xev saw no window, so the check above proves nothing"
wm_close
wait_exit 5
[ "$EXIT_CODE" = 0 ] || fail "the plainly started program ended with $EXIT_CODE"
kill "$xev_pid" 2>/dev/null || true
echo "command line: ok"
