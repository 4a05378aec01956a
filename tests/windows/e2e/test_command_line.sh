#!/usr/bin/env bash
# The command line of the Windows program, which has no console of its own:
# --help and --version write to the standard output it is given and exit 0,
# an unknown option writes one line to the standard error and exits 2,
# before any window opens. "/?" is help too. Without a console to write to
# (as when started from Explorer) the answer is a message box instead.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

out=$("$UZU15" --version) || fail "--version exited with $?"
[[ $out =~ ^uzu15\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version wrote '$out'"
out=$("$UZU15" --help) || fail "--help exited with $?"
[[ $out == Usage:\ uzu15* ]] || fail "--help wrote '$out'"
status=0
"$UZU15" --bogus >"$E2E_TMP/out" 2>"$E2E_TMP/err" || status=$?
[ $status = 2 ] || fail "an unknown option exited with $status"
[ ! -s "$E2E_TMP/out" ] || fail "an unknown option wrote to the standard output"
[ "$(wc -l <"$E2E_TMP/err")" = 1 ] && grep -q "^uzu15: unknown option '--bogus'" "$E2E_TMP/err" ||
  fail "an unknown option wrote '$(cat "$E2E_TMP/err")'"
out=$("$UZU15" '/?') || fail "/? exited with $?"
[[ $out == Usage:\ uzu15* ]] || fail "/? wrote '$out'"

# Started through "start", as Explorer starts it, it has no standard handles
# and no console of a parent to attach to: the error is shown in a message
# box, and the program ends with 2 once it is dismissed.
wine start /wait /unix "$UZU15_EXE" --bogus &
pid=$!
box=$(wait_window "$pid" '^uzu15$' "a message box for an unknown option without a console")
status=0
xdotool key --window "$box" Return
timeout 30 tail --pid="$pid" -f /dev/null || fail "the program did not end after its message box was dismissed"
wait "$pid" || status=$?
[ $status = 2 ] || fail "the message box's error ended the program with $status, not 2"
echo "PASS"
