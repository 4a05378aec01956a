#!/usr/bin/env bash
# The Debian package as it ships, not the build it came from:
#   test_deb.sh PACKAGE.deb
# unpacked with dpkg-deb -x, its program passes the end-to-end title check
# (tests/e2e/title_on_screen.sh: the title as the golden image shows it, a
# close that ends it with exit code 0, nothing on stderr), and its Depends
# names exactly the packages that own the libraries the program links
# (NEEDED, as the loader finds them). Needs WM_CLOSE (the close tool of the
# end-to-end tests).
set -euo pipefail
deb=$1
here=$(cd "$(dirname "$0")" && pwd)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

dpkg-deb -x "$deb" "$root"
program=$root/usr/games/uzu15
[ -x "$program" ] || fail "$deb has no executable usr/games/uzu15"

XVFB_SCREEN=1280x1024x24 "$here/../e2e/run_under_xvfb.sh" "$here/../e2e/title_on_screen.sh" "$program" ||
  fail "the packaged program fails the title check"

# The package (without its architecture) that owns each library the program
# links, as the loader resolves it. With /lib merged into /usr, dpkg may know
# a file by either name.
owner() {
  local path=$1 alt
  case $path in /usr/*) alt=${path#/usr} ;; *) alt=/usr$path ;; esac
  { dpkg -S "$path" 2>/dev/null || dpkg -S "$alt" 2>/dev/null || dpkg -S "$(readlink -f "$path")" 2>/dev/null; } |
    head -n 1 | cut -d: -f1
}
needed=$(objdump -p "$program" | awk '$1 == "NEEDED" {print $2}')
[ -n "$needed" ] || fail "objdump finds no NEEDED libraries in the packaged program"
owners=()
for lib in $needed; do
  path=$(ldd "$program" | awk -v lib="$lib" '$1 == lib {print $3}')
  [ -n "$path" ] && [ "$path" != "not" ] || fail "the loader does not find $lib"
  package=$(owner "$path")
  [ -n "$package" ] || fail "no installed package owns $path ($lib)"
  owners+=("$package")
done

# Depends: "a (>= 1), b | c, d" -> every alternative's name, one a line.
depends=$(dpkg-deb -f "$deb" Depends | tr ',|' '\n\n' | sed 's/([^)]*)//; s/:[a-z0-9]*//; s/ //g' | sed '/^$/d' | sort -u)
linked=$(printf '%s\n' "${owners[@]}" | sort -u)
[ "$depends" = "$linked" ] || fail "Depends names $(echo $depends), the program links libraries of $(echo $linked)"
echo "Depends: $(dpkg-deb -f "$deb" Depends)"
echo "deb: ok"
