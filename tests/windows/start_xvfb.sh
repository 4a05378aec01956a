# Starts a private Xvfb server for the rest of the sourcing script and sets
# DISPLAY; the server ends with the script. Needs a scratch folder in
# XVFB_TMP. The screen is 1280 x 1024 at 24 bits unless XVFB_SCREEN says
# otherwise (WIDTHxHEIGHTxDEPTH).
# Xvfb picks a free display and tells us which on the descriptor we give it.
exec 3< <(Xvfb -displayfd 1 -screen 0 "${XVFB_SCREEN:-1280x1024x24}" -nolisten tcp 2>"$XVFB_TMP/xvfb.log")
xvfb_pid=$!
read -r -t 10 display <&3 || { echo "Xvfb did not start" >&2; cat "$XVFB_TMP/xvfb.log" >&2; exit 1; }
export DISPLAY=:$display
# Xvfb resets whenever its last client leaves, and refuses clients while it
# does; one idle client that stays until the server ends keeps it from
# resetting between two Wine processes. Its file is its own: an end-to-end
# test's scratch folder is XVFB_TMP too, and the keeper of tests/e2e/lib.sh
# would find this one's output there, before its own start empties the file.
xprop -root -spy >"$XVFB_TMP/xvfb_keeper" 2>/dev/null &
for _ in $(seq 1 200); do
  [ -s "$XVFB_TMP/xvfb_keeper" ] && break
  sleep 0.01
done
[ -s "$XVFB_TMP/xvfb_keeper" ] || { echo "cannot connect to the X server $DISPLAY" >&2; exit 1; }
