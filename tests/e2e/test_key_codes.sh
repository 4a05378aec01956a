#!/usr/bin/env bash
# Keys that make control codes in the real program: Escape and keypad Enter
# boot the mock machine like any character, and at the "OK" prompt Backspace
# and Ctrl+H both erase, Return and Ctrl+M both enter. The line "clsx" with
# its last letter erased is CLS, which leaves an empty screen; without the
# erase it would be a syntax error, without the enter nothing at all.
set -euo pipefail
source "$E2E_DIR/lib.sh"

GOLDEN="$E2E_DIR/../golden"

for keys in "Escape BackSpace Return" "KP_Enter ctrl+h ctrl+m"; do
  read -r boot erase enter <<<"$keys"
  start_uzu15
  press "$boot"
  window_shot "$E2E_TMP/boot.png"
  # The first three rows of the boot screen hold neither the date nor the cursor.
  convert "$E2E_TMP/boot.png" -crop 640x48+0+0 +repage "$E2E_TMP/boot_top.png"
  convert "$GOLDEN/boot.png" -crop 640x48+0+0 +repage "$E2E_TMP/golden_top.png"
  diff=$(png_difference "$E2E_TMP/boot_top.png" "$E2E_TMP/golden_top.png")
  [ "$diff" = 0 ] || fail "$boot on the title: the boot screen differs in $diff pixels"

  type_keys clsx
  press "$erase" "$enter"
  window_shot "$E2E_TMP/cls.png"
  paint_black "$E2E_TMP/cls.png" "$E2E_TMP/cls_masked.png" "4,0 11,15"  # the cursor block
  ink=$(convert "$E2E_TMP/cls_masked.png" -format '%[fx:mean]' info:)
  [ "$ink" = 0 ] || fail "clsx, $erase, $enter: the screen was not cleared"

  wm_close
  wait_exit 5
  [ "$EXIT_CODE" = 0 ] || fail "the program ended with $EXIT_CODE"
done
echo "key codes: ok"
