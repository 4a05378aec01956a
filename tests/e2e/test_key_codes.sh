#!/usr/bin/env bash
# Keys that make control codes in the real program: Escape and keypad Enter
# boot the mock machine like any character, and at the "OK" prompt Backspace
# and Ctrl+H both erase, Return and Ctrl+M both enter. The line "clsx" with
# its last letter erased is CLS, which leaves an empty screen; without the
# erase it would be a syntax error, without the enter nothing at all.
set -euo pipefail
source "$E2E_DIR/lib.sh"

boot_screen "$E2E_TMP/boot_expected.png"
expected_screen "$E2E_TMP/cleared.png" black </dev/null
for keys in "Escape BackSpace Return" "KP_Enter ctrl+h ctrl+m"; do
  read -r boot erase enter <<<"$keys"
  start_uzu15
  wait_screen title "the title" shows_title
  press "$boot"
  wait_screen boot "$boot on the title: the boot screen" shows_screen "$E2E_TMP/boot_expected.png" "0 6"
  type_keys clsx
  press "$erase" "$enter"
  wait_screen cls "clsx, $erase, $enter: an empty screen" shows_screen "$E2E_TMP/cleared.png" "0 0"
  close_and_expect_exit_0
done
echo "key codes: ok"
