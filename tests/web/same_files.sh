#!/usr/bin/env bash
# same_files.sh PAGE BUILT: whether the page in folder PAGE (dist/web) is the
# one in BUILT (build-web/web), from which scripts/build-web.sh copies it:
# each of its files the same as the built one of that name.
set -euo pipefail
page=$1 built=$2
[ -f "$page/index.html" ] || { echo "FAIL: no page in $page: run scripts/build-web.sh --tests" >&2; exit 1; }
status=0
for file in "$page"/*; do
  name=$(basename "$file")
  if ! cmp -s "$file" "$built/$name"; then
    echo "FAIL: $page/$name is not $built/$name" >&2
    status=1
  fi
done
[ $status = 0 ] && echo "ok   $page is the page built in $built" ||
  echo "$page is left from another build: run scripts/build-web.sh --tests" >&2
exit $status
