# F2 switches the monitor's glass on and off, and the game never sees it:
# the title at 2x takes the look of the golden title-crt-2x.png and loses it
# again (F2 on the title, were it a key, would switch the machine on); at the
# prompt, F2 typed between letters adds nothing to the line. The same for
# both desktop programs (each test_crt.sh), on a 1280 x 1024 screen.
check_crt_key() {
  start_uzu15 --scale=2
  wait_screen plain "the plain title at 2x" shows_title_centred 1280 820 2
  press F2
  wait_screen crt "F2: the title at 2x under the glass" shows_title_centred 1280 820 2 crt
  press F2
  wait_screen plain_again "F2 again: the plain title at 2x, the machine still off" shows_title_centred 1280 820 2

  press space
  type_keys "ab"
  press F2
  type_keys "c"
  press F2
  type_keys "d"
  # The boot screen with ABCD on the prompt line; the date row is the
  # locale's and the cursor blinks after the D.
  echo "6 0 white ABCD" | expected_screen "$E2E_TMP/typed.png" boot
  wait_screen typed "ABCD at the prompt, plain again: F2 typed nothing" \
    shows_scaled_screen 2 "$E2E_TMP/typed.png" "0,48 639,63" "$(cell_rect 4 6)"
  close_and_expect_exit_0
}
