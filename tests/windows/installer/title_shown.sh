#!/usr/bin/env bash
# The title check on the program the installer put in place, run by
# run_e2e.sh like the end-to-end tests: the title as the golden image shows
# it, then the window closed as a window manager closes it, which ends the
# program with exit code 0.
set -euo pipefail
source "$(dirname "$0")/../e2e/lib.sh"
export LC_ALL=C

start_uzu15
wait_screen title "the installed program's golden title" shows_title
close_and_expect_exit_0
echo "the installed program shows the title"
