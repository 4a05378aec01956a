#!/usr/bin/env bash
# The program's own locale set-up: a user who takes dates from Japanese
# (LANG=C, LC_TIME=ja_JP.UTF-8) sees the boot date in its short date format,
# as glibc writes it (2026年12月15日), read back from the screen through the
# Kanji ROM (SCREEN_TEXT).
set -euo pipefail
source "$E2E_DIR/lib.sh"

unset LC_ALL LANGUAGE
export LANG=C LC_TIME=ja_JP.UTF-8
locale -k d_fmt 2>/dev/null | grep -q '年' ||
  fail "glibc has no Japanese dates here (locales-all): LC_TIME=ja_JP.UTF-8 gives $(locale d_fmt 2>&1)"

# The day is read before and after, so that a run across midnight passes.
day_before=$(date +%x)
start_uzu15
xdotool key space
deadline=$((SECONDS + 10))
until
  window_shot "$E2E_TMP/boot.png"
  shown=$("$SCREEN_TEXT" "$E2E_TMP/boot.png" 3)
  [ "$shown" = "Date : $day_before" ] || [ "$shown" = "Date : $(date +%x)" ]
do
  expect_alive "waiting for the boot date"
  [ $SECONDS -lt $deadline ] || fail "row 3 of the boot screen reads '$shown', not 'Date : $(date +%x)'"
  sleep 0.1
done

wm_close
wait_exit 10
[ "$EXIT_CODE" = 0 ] || fail "closing the window ended the program with $EXIT_CODE"
echo "boot date: $shown"
