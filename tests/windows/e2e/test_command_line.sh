#!/usr/bin/env bash
# The command line of the Windows program, which has no console of its own:
# --help and --version write to the standard output it is given and exit 0,
# an unknown option writes one line to the standard error and exits 2,
# before any window opens.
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
echo "PASS"
