#!/usr/bin/env bash
# Keeps the seams of src/ where the README's Layout section puts them: the game
# sees only the platform interface and its own folders below, the interface
# sees no system, and each toolkit's headers are seen only by the folder
# written for it. The build's link checks (cmake/link_checks.cmake) catch a
# call across these seams; this catches what a link never sees: an include,
# a toolkit's or a system's header above all, and the order of the game's
# folders, which share one library.
# Usage: check_includes.sh SRC_DIR
set -uo pipefail
cd "$1" || exit 2
status=0

# Lists the #include lines matching PATTERN in the files under the folders
# given, less those under ALLOWED (a regular expression of paths).
offenders() {
  local pattern=$1 allowed=$2
  shift 2
  grep -rnE --include='*.h' --include='*.cpp' "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($pattern)" "$@" |
    grep -vE "^(\./)?($allowed)" || true
}

check() {
  local what=$1 found
  found=$(offenders "${@:2}")
  if [ -n "$found" ]; then
    echo "$what:"
    echo "$found"
    status=1
  fi
}

check "SDL and X11 outside the SDL front end" 'SDL|X11/' 'frontends/sdl/' .
check "ATK, its AT-SPI bridge and GLib outside the accessibility bridge" 'atk/|atk-bridge|glib' 'frontends/atspi/' .
check "the accessibility bridge reaching into the desk or the game" \
  'platform/|hosts/|app/|screen/|input/|puzzle/|help/|console/|frontends/sdl/' '$^' frontends/atspi
check "Windows headers outside the Win32 front end and host" \
  '[Ww]indows\.h|winnls\.h|winuser\.h|wingdi\.h|shellscalingapi\.h' 'frontends/win32/|hosts/windows/' .
check "Emscripten outside the browser front end and host" 'emscripten' 'frontends/web/|hosts/web/' .
check "the C library's locale and iconv outside the hosts" 'iconv\.h|langinfo\.h|locale\.h' 'hosts/' .
check "a front end reaching into a host rather than through platform/host.h" 'hosts/' 'hosts/' .
check "the game calling the hosts itself" 'platform/host\.h' '$^' screen input puzzle help console app
check "the platform interface reaching into a system" 'frontends/|hosts/|app/|screen/|input/|puzzle/|help/|console/' '$^' platform

# Inside the game, and above it the command line, each folder includes only
# those below it, so no two lean on each other: each one here with the
# folders it may include besides itself and platform/. The front ends' and
# the hosts' folders are below none of them.
order=(
  "screen:"
  "input:screen"
  "puzzle:input screen"
  "help:screen"
  "console:help puzzle input screen"
  "app:"
)
folders="screen input puzzle help console app frontends hosts"
for entry in "${order[@]}"; do
  folder=${entry%%:*} allowed=" ${entry#*:} $folder "
  forbidden=""
  for other in $folders; do
    [[ $allowed == *" $other "* ]] || forbidden+="${forbidden:+|}$other/"
  done
  check "$folder/ reaching into a folder above it or beside it" "$forbidden" '$^' "$folder"
done

exit $status
