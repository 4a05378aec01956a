#!/usr/bin/env bash
# Makes docs/ime-linux.png, the README's picture of typing through an input
# method: the real program, built in build/, at 2x on a private Xvfb, with
# IBus and Mozc composing かんじ at the "OK" prompt (tests/e2e/ime_shot.sh).
#
#   scripts/screenshot-ime.sh      (after a build in build/ with its tests)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export DRAW_CELLS=$root/build/tests/draw_cells WM_CLOSE=$root/build/tests/wm_close IME_SHOT=$root/docs/ime-linux.png
XVFB_SCREEN=1920x1080x24 exec "$root/tests/e2e/run_under_xvfb.sh" "$root/tests/e2e/ime_shot.sh" "$root/build/uzu15"
