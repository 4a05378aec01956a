#!/usr/bin/env bash
# The program on native Wayland: a nested weston (its X11 back end, on this
# test's Xvfb) and SDL's Wayland video driver. Wayland has no software
# framebuffer, so the program must draw through SDL's own framebuffer path;
# the title must show in weston's output window; where SDL is kept from any
# way to draw, the program must say so and end with exit code 1. weston must
# start: a test that cannot reach Wayland fails rather than passes.
set -euo pipefail
source "$E2E_DIR/lib.sh"

command -v weston >/dev/null || fail "weston is not installed"
export XDG_RUNTIME_DIR=$E2E_TMP/xdg
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket=uzu15-test
weston --backend=x11-backend.so --socket=$socket --width=1024 --height=768 --idle-time=0 \
  --no-config >"$E2E_TMP/weston.log" 2>&1 &
weston_pid=$!
trap 'kill $weston_pid 2>/dev/null || true' EXIT
deadline=$((SECONDS + 15))
until [ -S "$XDG_RUNTIME_DIR/$socket" ]; do
  [ $SECONDS -lt $deadline ] || { cat "$E2E_TMP/weston.log" >&2; fail "weston did not start"; }
  kill -0 $weston_pid 2>/dev/null || { cat "$E2E_TMP/weston.log" >&2; fail "weston ended"; }
  sleep 0.1
done

WAYLAND_DISPLAY=$socket SDL_VIDEODRIVER=wayland "$UZU15" 2>"$E2E_TMP/stderr" &
UZU15_PID=$!

# The title's text appears in weston's output window, the only window on
# this X server: as many pixels of each of its four colours as the golden
# title has (weston's own background and panel have none of them).
colour_counts() {
  local c
  for c in "rgb(0,255,0)" "rgb(255,255,0)" "rgb(255,0,255)" "rgb(255,0,0)"; do
    convert "$1" -fill black +opaque "$c" -fill white -opaque "$c" -format "%[fx:round(mean*w*h)] " info:
  done
}
want=$(colour_counts "$GOLDEN/title.png")
title_in_weston() {
  local got
  got=$(colour_counts "$1")
  SEEN="green, yellow, magenta, red pixels $got, not $want"
  [ "$got" = "$want" ]
}
SHOT_OF=root wait_screen output "the title in weston's output window" title_in_weston
[ ! -s "$E2E_TMP/stderr" ] || fail "the program wrote: $(cat "$E2E_TMP/stderr")"
kill "$UZU15_PID"
wait_exit

# With SDL held to its software renderer (which draws into the very window
# surface Wayland lacks) there is no way to draw: the program says so and
# ends with exit code 1 instead of running unseen.
SDL_FRAMEBUFFER_ACCELERATION=software WAYLAND_DISPLAY=$socket SDL_VIDEODRIVER=wayland "$UZU15" \
  2>"$E2E_TMP/stderr" &
UZU15_PID=$!
EXIT_SECONDS=10 wait_exit
[ "$EXIT_CODE" = 1 ] || fail "with no way to draw the program ended with $EXIT_CODE, not 1"
grep -q "^uzu15: .*no way to draw" "$E2E_TMP/stderr" || fail "with no way to draw it said: $(cat "$E2E_TMP/stderr")"
echo "no way to draw: $(cat "$E2E_TMP/stderr")"
echo "wayland: ok"
