#!/usr/bin/env bash
# The command line of the Windows program (the table in
# tests/e2e/command_line_cases.sh, which the Linux program's test shares):
# it has no console of its own, so --help and --version write to the
# standard output it is given and exit 0, and an unknown option writes one
# line to the standard error and exits 2; --scale, --fullscreen and the
# default scale shape its window.
# xvfb-screen: 1920x1080x24
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$E2E_DIR/command_line_cases.sh"

for case in "${ANSWER_CASES[@]}"; do check_answer_case "$case"; done
for case in "${WINDOW_CASES[@]}"; do check_window_case "$case"; done
echo "PASS"
