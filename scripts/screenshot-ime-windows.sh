#!/usr/bin/env bash
# Makes docs/ime-windows.png, the README's picture of typing through an
# input method in the Windows program: uzu15.exe, built in build-windows/,
# under Wine at 2x on a private Xvfb, with IBus and Mozc composing かんじ at
# the "OK" prompt (tests/windows/e2e/ime_shot.sh).
#
#   scripts/screenshot-ime-windows.sh   (after scripts/build-windows.sh and its tests)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-windows
export DRAW_CELLS=$build/native-tools/draw_cells WM_CLOSE=$build/native-tools/wm_close
export LOCALE_FORMATS=$build/tests/windows/locale_formats.exe
export IME_SHOT=$root/docs/ime-windows.png
exec "$root/tests/windows/run_e2e.sh" "$build/wine-prefix" "$root/tests/windows/e2e/ime_shot.sh" "$build/uzu15.exe"
