#!/usr/bin/env bash
# The picture scripts/screenshot-ime-windows.sh makes: the Windows program
# under Wine at 2x, かんじ composed through IBus and Mozc at the "OK"
# prompt, saved as IME_SHOT once the screen shows it as the reference
# renderer draws it.
# xvfb-screen: 1920x1080x24
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/ime_wine_lib.sh"

ime_start_wine
# As in test_input_method.sh: XIM from the first key on.
start_openbox
start_uzu15 --scale=2
wait_screen title "the title at 2x" shows_title_centred 1280 820 2
press space
boot_screen "$E2E_TMP/boot.png" "$(windows_today)"
wait_screen boot "the boot screen at 2x" shows_at "$E2E_TMP/boot.png" 2 "0 6"
type_keys kanji
wait_for "$SCREEN_SECONDS" "Mozc composing かんじ" ime_composing "かんじ"
with_composition "$E2E_TMP/composing.png" "$E2E_TMP/boot.png" 0 6 "かんじ"
wait_screen composing "かんじ composed at the prompt's cursor" shows_at "$E2E_TMP/composing.png" 2
convert "$SHOT" "$IME_SHOT"
echo "wrote $IME_SHOT ($(identify -format '%wx%h' "$IME_SHOT"))"
close_and_expect_exit_0
