# Helpers for the Windows program's end-to-end tests: the Linux ones
# (tests/e2e/lib.sh), sourced by each test script, with Wine's pace. Wine
# takes seconds to start a program and to end it; its main window is the
# one with the program's caption.
source "$E2E_DIR/lib.sh"

START_SECONDS=60
EXIT_SECONDS=30
WINDOW_SEARCH=(--name '^15 puzzle$')
UZU15_STDERR=$E2E_TMP/uzu15.stderr
