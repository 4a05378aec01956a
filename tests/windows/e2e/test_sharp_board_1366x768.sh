#!/usr/bin/env bash
# Sharp full screen of the Windows program on a 1366 x 768 screen: the board
# after a move at 1198 / 640 = 1.87x (tests/e2e/sharp_fullscreen_case.sh).
# xvfb-screen: 1366x768x24
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$E2E_DIR/sharp_fullscreen_case.sh"
check_sharp_board 1366 768 board-sharp-1198x768
echo "sharp board at 1366 x 768: ok"
