#!/usr/bin/env bash
# The Windows program under Wine in Japanese: the boot date in the ja-JP
# short date format as Wine holds it, then the main window closed as a window
# manager closes it, which must end the program with exit code 0.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
export LC_ALL=ja_JP.UTF-8

start_uzu15
wait_screen title "the title" shows_title
press space
boot_screen "$E2E_TMP/boot_expected.png" "$(windows_today)"
wait_screen boot "the boot screen with the date in the ja-JP short date format" shows_screen "$E2E_TMP/boot_expected.png" "0 6"
close_and_expect_exit_0
echo "PASS"
