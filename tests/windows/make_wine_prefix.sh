#!/usr/bin/env bash
# Makes a fresh Wine prefix for one test run: make_wine_prefix.sh PREFIX
# Wine programs then start in a second or two instead of building the prefix
# first (which takes a while and must not count against a test's time).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
prefix=$1
source "$here/wine_env.sh" "$prefix"
export XVFB_TMP=$(mktemp -d)
trap 'kill "$xvfb_pid" 2>/dev/null || true; rm -rf "$XVFB_TMP"' EXIT
source "$here/start_xvfb.sh"

# A prefix left by an earlier run may have a server still running in it.
[ -d "$prefix" ] && wineserver -k 2>/dev/null || true
rm -rf "$prefix"
wineboot -i
wineserver -w
[ -f "$prefix/system.reg" ] || { echo "wineboot made no prefix in $prefix" >&2; exit 1; }
