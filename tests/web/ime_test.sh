#!/usr/bin/env bash
# The web page typed into through a real Japanese input method (IBus with
# Mozc, tests/e2e/ime_lib.sh): Chromium with a window on the test's private
# X server, run as the input method's user, driven by tests/web/ime_test.mjs.
#
#   tests/e2e/run_under_xvfb.sh tests/web/ime_test.sh "$(command -v chromium)"
#
# The page is dist/web, or the folder UZU15_WEB names; IME_WEB_SHOT, if set,
# names a PNG file for a picture of a composition at the prompt.
set -euo pipefail
source "$E2E_DIR/lib.sh"
source "$E2E_DIR/ime_lib.sh"
root=$(cd "$E2E_DIR/../.." && pwd)

ime_start
# The browser's profile, in a folder its user may write.
"${IME_AS[@]}" mkdir "$IME_HOME/profile"
CHROMIUM=$IME_UZU15 CHROMIUM_PROFILE=$IME_HOME/profile node "$root/tests/web/ime_test.mjs" "${UZU15_WEB:-$root/dist/web}"
