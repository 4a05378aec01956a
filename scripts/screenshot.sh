#!/usr/bin/env bash
# Makes docs/title-2x.png, the README's picture of the title at 2x: the real
# program, built in build/, run with --scale=2 on a private Xvfb and
# captured before its cursor block first shows (one second after start).
#
#   scripts/screenshot.sh      (after a build in build/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/docs/title-2x.png
tmp=$(mktemp -d)
exec 3< <(exec Xvfb -displayfd 1 -screen 0 1920x1080x24 -nolisten tcp 2>"$tmp/xvfb.log")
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
"$root/build/uzu15" --scale=2 &
program=$!
window=$(xdotool search --sync --onlyvisible --classname uzu15 | head -n 1)
sleep 0.5
import -window "$window" "$out"
echo "wrote $out ($(identify -format '%wx%h' "$out"))"
