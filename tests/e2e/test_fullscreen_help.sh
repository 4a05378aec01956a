#!/usr/bin/env bash
# F11 with the help window open (fullscreen_help_case.sh), on the Linux program.
# xvfb-screen: 1280x1024x24
set -euo pipefail
source "$E2E_DIR/lib.sh"
source "$E2E_DIR/fullscreen_help_case.sh"
check_fullscreen_help
echo "full screen with the help window: ok"
