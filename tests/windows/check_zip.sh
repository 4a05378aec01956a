#!/usr/bin/env bash
# The Windows download as scripts/build-windows.sh packs it:
#   check_zip.sh ZIP PROGRAM.exe
# exactly the expected entries under one folder named like the zip, the
# program that was built and tested, and the read-me and licence texts with
# Windows line ends (Notepad) and something in them, the read-me naming the
# zip's version.
set -euo pipefail
zip=$1 exe=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -f "$zip" ] || fail "no $zip"
name=$(basename "$zip" .zip)

expected=(
  "$name/" "$name/uzu15.exe" "$name/README.txt" "$name/licences/"
  "$name/licences/uzu15.txt" "$name/licences/fonts.txt" "$name/licences/mingw-w64-runtime.txt"
  "$name/licences/gcc-runtime.txt"
)
diff <(printf '%s\n' "${expected[@]}" | sort) <(unzip -Z1 "$zip" | sort) ||
  fail "$zip holds other entries than expected (< expected, > in the zip)"

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
unzip -q "$zip" -d "$unpacked"
cmp -s "$unpacked/$name/uzu15.exe" "$exe" || fail "the zip's uzu15.exe is not $exe"
for text in "$unpacked/$name/README.txt" "$unpacked/$name"/licences/*.txt; do
  [ -s "$text" ] || fail "${text#"$unpacked/"} is empty"
  ! grep -q $'[^\r]$\|^$' "$text" || fail "${text#"$unpacked/"} has lines without Windows line ends"
done
# The read-me names the version the zip is named after.
version=${name#uzu15-} version=${version%-windows-x64}
[ "$(head -n 1 "$unpacked/$name/README.txt")" = "uzu15 $version for Windows (64-bit)"$'\r' ] ||
  fail "README.txt does not begin with uzu15 $version"
echo "$zip: ${#expected[@]} entries as expected"
echo "PASS"
