#!/usr/bin/env bash
# F11 typed into the help window (tests/e2e/fullscreen_help_case.sh), on the
# Windows program.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$E2E_DIR/fullscreen_help_case.sh"
check_fullscreen_help
echo "full screen with the help window: ok"
