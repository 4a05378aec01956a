#!/usr/bin/env bash
# The program's window carries the class the desktop entry's StartupWMClass
# names (STARTUP_WM_CLASS), by which a desktop ties the window to its entry
# and icon. Run by run_under_xvfb.sh.
set -euo pipefail
source "$E2E_DIR/lib.sh"
[ -n "$STARTUP_WM_CLASS" ] || fail "the desktop entry has no StartupWMClass"
start_uzu15
class=$(xprop -id "$WID" WM_CLASS)
[[ $class == *", \"$STARTUP_WM_CLASS\"" ]] || fail "window class $class, the desktop entry says $STARTUP_WM_CLASS"
wm_close
wait_exit 5
[ "$EXIT_CODE" = 0 ] || fail "the program ended with $EXIT_CODE"
echo "window class: ok"
