#!/usr/bin/env bash
# The Windows program under Wine in Japanese: the boot date in the ja-JP
# short date format (yyyy/MM/dd), then the main window closed as a window
# manager closes it, which must end the program with exit code 0.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
export LC_ALL=ja_JP.UTF-8

start_uzu15_wine
sleep 1
press space
window_shot "$E2E_TMP/boot.png"
expect_row_text "$E2E_TMP/boot.png" 3 "Date : $(date +%Y/%m/%d)"

wm_close
wait_exit 30
[ "$EXIT_CODE" = 0 ] || fail "closing the main window ended the program with $EXIT_CODE"
echo "PASS"
