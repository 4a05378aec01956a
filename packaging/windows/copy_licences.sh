#!/usr/bin/env bash
# Copies the licence texts of uzu15.exe into a folder, with Windows line ends
# for Notepad: its own licence and those of what is compiled into it.
#   copy_licences.sh DEST
# Both downloads carry them (scripts/build-windows.sh, make_msi.sh).
set -euo pipefail
dest=$1
source=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$dest"
cp "$source/LICENSE" "$dest/uzu15.txt"
cp /usr/share/doc/xfonts-base/copyright "$dest/fonts.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$dest/mingw-w64-runtime.txt"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$dest/gcc-runtime.txt"
sed -i 's/$/\r/' "$dest"/uzu15.txt "$dest"/fonts.txt "$dest"/mingw-w64-runtime.txt "$dest"/gcc-runtime.txt
