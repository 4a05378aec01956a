#!/usr/bin/env bash
# Without a display to show it on, the program says so and ends with code 1,
# rather than running unseen on one of SDL's invisible fallback drivers.
set -euo pipefail
source "$E2E_DIR/lib.sh"

rc=0
out=$(env -u WAYLAND_DISPLAY DISPLAY=:9999 timeout 5 "$UZU15" 2>&1) || rc=$?
[ "$rc" = 1 ] || fail "without a display the program ended with $rc (124: it was still running)"
[[ $out == *"uzu15: cannot open the display"* ]] || fail "no message about the display: $out"
echo "no display: ok"
