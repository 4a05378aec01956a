#!/usr/bin/env bash
# Builds the Windows program on Debian, cross-compiled with mingw-w64 into
# build-windows/, and packs the two downloads:
#
#   scripts/build-windows.sh    ->  dist/uzu15-<version>-windows-x64.zip
#                                   dist/uzu15-<version>-windows-x64.msi
#
# The zip holds uzu15.exe (one file, no DLL beyond Windows' own), a short
# read-me and the licence texts of everything compiled into it; the .msi
# installs the program and the licence texts for the current user, with a
# Start-menu shortcut and an entry in the installed programs. The size and
# the imports of the program are checked against their budgets. Installs what
# it needs, as scripts/test.sh does; scripts/test.sh runs the Windows tests.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
install_packages "${WINDOWS_PACKAGES[@]}"

build=build-windows
cmake --preset windows >/dev/null
cmake --build "$build" -j"$(nproc)" --target uzu15 msi
exe=$build/uzu15.exe
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

# Budgets: under 1.5 MB, and only Windows' own DLLs.
size=$(stat -c %s "$exe")
budget=$((3 * 1024 * 1024 / 2))
echo "uzu15.exe: $size bytes (budget $budget)"
[ "$size" -lt "$budget" ] || { echo "uzu15.exe is over its size budget" >&2; exit 1; }
tests/windows/check_imports.sh x86_64-w64-mingw32-objdump "$exe"

name=uzu15-$version-windows-x64
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir -p "$stage/$name"
cp "$exe" "$stage/$name/"
cat >"$stage/$name/README.txt" <<TEXT
uzu15 $version for Windows (64-bit)

The 15 puzzle, as it would have run on an imaginary early-1980s Japanese
8-bit microcomputer with a Kanji ROM and a BASIC in ROM.

Run uzu15.exe: nothing to install. Press any key to switch the machine on,
type RUN and Enter, and slide the tiles back into order by typing a tile's
number and Enter. HELP shows the commands; OFF ends the program.

Alt+Enter or F11: full screen and back.
uzu15.exe --scale=N  draws every pixel as an N x N block (1 to 8).
uzu15.exe --help     lists the options.

Dates and times follow the regional settings of Windows.

licences/ holds uzu15's own licence (uzu15.txt) and those of what is
compiled into uzu15.exe: the two 16-dot fonts burnt into its Kanji ROM
(fonts.txt: jiskan16 and 8x16rk, from the X.Org fonts), the mingw-w64
runtime (mingw-w64-runtime.txt), and the GCC runtime libraries libstdc++
and libgcc, under the GCC Runtime Library Exception (gcc-runtime.txt).
TEXT
# Windows line ends for Notepad.
sed -i 's/$/\r/' "$stage/$name/README.txt"
packaging/windows/copy_licences.sh "$stage/$name/licences"

mkdir -p dist
rm -f "dist/$name.zip"
(cd "$stage" && zip -q -X -r "$OLDPWD/dist/$name.zip" "$name")
echo "dist/$name.zip: $(stat -c %s "dist/$name.zip") bytes"
cp "$build/$name.msi" dist/
echo "dist/$name.msi: $(stat -c %s "dist/$name.msi") bytes"
