#!/usr/bin/env bash
# Makes the README's pictures of the title: the real program, built in
# build/, run at a scale on a private Xvfb and captured before its cursor
# block first shows (one second after start).
#
#   scripts/screenshot.sh            docs/title-2x.png, at 2x
#   scripts/screenshot.sh 3          docs/title-3x.png, at 3x
#   scripts/screenshot.sh 3 --crt    docs/title-3x-crt.png, under the monitor's glass
#   scripts/screenshot.sh full       docs/fullscreen-1920x1080.png, full screen on
#                                    1920 x 1080, scaled sharply
#
# (after a build in build/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
screen=2560x1600
if [ "${1:-}" = full ]; then
  screen=1920x1080
  options=(--fullscreen)
  out=$root/docs/fullscreen-$screen.png
else
  scale=${1:-2}
  look=${2:-}
  options=(--scale="$scale" $look)
  out=$root/docs/title-${scale}x${look:+-crt}.png
fi
tmp=$(mktemp -d)
exec 3< <(exec Xvfb -displayfd 1 -screen 0 "${screen}x24" -nolisten tcp 2>"$tmp/xvfb.log")
xvfb=$!
finish() {
  if [ -n "${program:-}" ]; then kill "$program" 2>/dev/null || true; wait "$program" 2>/dev/null || true; fi
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$tmp"
}
trap finish EXIT
read -r -t 10 display <&3 || { cat "$tmp/xvfb.log" >&2; exit 1; }
export DISPLAY=:$display
xprop -root -spy >/dev/null 2>&1 &  # keeps the server from resetting; ends with it
"$root/build/uzu15" "${options[@]}" &
program=$!
window=$(xdotool search --sync --onlyvisible --classname uzu15 | head -n 1)
sleep 0.5
import -window "$window" "$out"
echo "wrote $out ($(identify -format '%wx%h' "$out"))"
