#!/usr/bin/env bash
# The desktop entry and the AppStream metainfo as the desktop's own
# validators judge them:
#   validate_metadata.sh <id>.desktop <id>.metainfo.xml
# Any error or warning fails; desktop-file-validate's hints and AppStream's
# info and pedantic notes are shown, not failed.
set -euo pipefail
desktop=$1 metainfo=$2
failed=0

echo "--- desktop-file-validate $(basename "$desktop")"
rc=0
out=$(desktop-file-validate "$desktop" 2>&1) || rc=$?
[ -z "$out" ] || echo "$out"
if [ "$rc" != 0 ] || grep -v ': hint: ' <<<"$out" | grep -q .; then
  echo "FAIL: desktop-file-validate (status $rc)" >&2
  failed=1
fi

echo "--- appstreamcli validate --no-net --pedantic $(basename "$metainfo")"
rc=0
out=$(appstreamcli validate --no-net --pedantic --explain "$metainfo" 2>&1) || rc=$?
echo "$out"
if [ "$rc" != 0 ] || grep -qE '^[EW]: ' <<<"$out"; then
  echo "FAIL: appstreamcli validate (status $rc)" >&2
  failed=1
fi
exit "$failed"
