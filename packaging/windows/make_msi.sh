#!/usr/bin/env bash
# Builds the Windows installer from uzu15.wxs with wixl:
#   make_msi.sh OUT.msi VERSION UZU15_EXE ICON
# The program, its icon and its licence texts are staged in a scratch folder
# (wixl finds the files relative to where it runs) and packed into the .msi's
# own cabinet.
set -euo pipefail
out=$(realpath "$1") version=$2 exe=$3 icon=$4
here=$(cd "$(dirname "$0")" && pwd)
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cp "$exe" "$stage/uzu15.exe"
cp "$icon" "$stage/uzu15.ico"
"$here/copy_licences.sh" "$stage/licences"
# The installed-programs list shows the size of what is installed.
bytes=$(find "$stage/uzu15.exe" "$stage/licences" -type f -printf '%s\n' | awk '{ n += $1 } END { print n }')
size_kib=$(((bytes + 1023) / 1024))
# wixl passes over what it does not know with a warning and still succeeds:
# any word from it fails the build.
(cd "$stage" && wixl --arch x64 -D Version="$version" -D SizeKiB="$size_kib" -o "$out" "$here/uzu15.wxs") 2>"$stage/wixl.log" &&
  [ ! -s "$stage/wixl.log" ] || { cat "$stage/wixl.log" >&2; rm -f "$out"; exit 1; }
