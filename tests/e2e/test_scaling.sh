#!/usr/bin/env bash
# Whole-number scaling on a 1920 x 1080 screen. By default the largest
# scale that keeps the main window within 80% of the screen: 2, a 1280 x 820
# window, centred, each pixel a 2 x 2 block. The help window takes the same
# scale, and a click on its OK box closes it as at 1x. --scale=N overrides,
# up to what the screen holds.
# xvfb-screen: 1920x1080x24
set -euo pipefail
source "$E2E_DIR/lib.sh"

start_uzu15
sleep 0.5
geometry=$(window_geometry "$WID")
[ "$geometry" = "320 130 1280 820" ] || fail "main window at $geometry, expected 320 130 1280 820"
window_shot "$E2E_TMP/title.png"
expect_scaled_title "$E2E_TMP/title.png" 0 0 2 "default scale"

press space
type_keys "help"
press Return
wait_help_window
sleep 0.3
read -r hx hy hw hh <<<"$(window_geometry "$HELP_ID")"
[ "$hw $hh" = "752 416" ] || fail "the help window is ${hw}x${hh} at 2x, not 752x416"
window_shot "$E2E_TMP/help.png" "$HELP_ID"
convert "$E2E_TMP/help.png" -sample "376x208!" "$E2E_TMP/help_shrunk.png"
diff=$(png_difference "$E2E_TMP/help_shrunk.png" "$E2E_DIR/../golden/help.png")
[ "$diff" = 0 ] || fail "the help window shrunk by 2 differs from the golden image in $diff pixels"
# Image pixel (330, 200) lies below the OK box, (363, 194) is its last one:
# window pixels 2 (332, 202) and 2 (365, 196) + 1.
xdotool mousemove $((hx + 2 * 332)) $((hy + 2 * 202))
sleep 0.1
xdotool click 1
sleep 0.3
xwininfo -id "$HELP_ID" | grep -q IsViewable || fail "a click below the OK box closed the help window at 2x"
xdotool mousemove $((hx + 2 * 365 + 1)) $((hy + 2 * 196 + 1))
sleep 0.1
xdotool click 1
timeout 5 bash -c "while xwininfo -id $HELP_ID >/dev/null 2>&1; do sleep 0.05; done" ||
  fail "a click on the OK box's last pixel did not close the help window at 2x"
wm_close
wait_exit 5
[ "$EXIT_CODE" = 0 ] || fail "the program ended with $EXIT_CODE"

# --scale picks the scale: 1x centred. 3x (1920 x 1230) is taller than the
# screen, so it is lowered to the largest that fits, 2x, with one line on
# stderr; so is "--scale 3", the number as an argument of its own.
for case in "1 640 335 640 410 --scale=1" "3 320 130 1280 820 --scale=3" "3 320 130 1280 820 --scale 3"; do
  read -r n x y w h args <<<"$case"
  # shellcheck disable=SC2086  # the arguments are split on purpose
  UZU15_STDERR=$E2E_TMP/err start_uzu15 $args
  sleep 0.5
  geometry=$(window_geometry "$WID")
  [ "$geometry" = "$x $y $w $h" ] || fail "$args: window at $geometry, expected $x $y $w $h"
  if [ "$n" = 1 ]; then
    window_shot "$E2E_TMP/title1.png"
    expect_scaled_title "$E2E_TMP/title1.png" 0 0 1 "--scale=1"
    [ ! -s "$E2E_TMP/err" ] || fail "$args wrote to stderr: $(cat "$E2E_TMP/err")"
  else
    [ "$(wc -l <"$E2E_TMP/err")" = 1 ] && grep -q "^uzu15: .*--scale=3.*using --scale=2$" "$E2E_TMP/err" ||
      fail "$args: no one-line note of the lowered scale on stderr: '$(cat "$E2E_TMP/err")'"
  fi
  wm_close
  wait_exit 5
  [ "$EXIT_CODE" = 0 ] || fail "$args: the program ended with $EXIT_CODE"
done
echo "scaling: ok"
