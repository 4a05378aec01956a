#!/usr/bin/env bash
# Sharp full screen on the Windows program (tests/e2e/sharp_fullscreen_case.sh).
# xvfb-screen: 1920x1080x24
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$E2E_DIR/sharp_fullscreen_case.sh"
check_sharp_fullscreen
check_sharp_board 1920 1080 board-sharp-1685x1080
echo "sharp full screen: ok"
