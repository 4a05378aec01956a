#!/usr/bin/env bash
# The installer's whole life under Wine, in a prefix made by
# make_wine_prefix.sh:
#   test_lifecycle.sh PREFIX UZU15.msi VERSION UZU15_EXE ICON
# msiexec /i /qn installs the program for the user, with its Start-menu
# shortcut and installed-programs entry; the installed program shows the
# title; an installer of a higher version, built here from the same files,
# replaces it; msiexec /x /qn then leaves the prefix's files and registry as
# they were before. CTest sets WM_CLOSE for the title check.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
prefix=$1 msi=$2 version=$3 exe=$4 icon=$5
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -f "$prefix/system.reg" ] || fail "no Wine prefix in $prefix (make_wine_prefix.sh)"
source "$here/../wine_env.sh" "$prefix"
# Wine's menu builder would copy the Start-menu shortcut into this machine's
# own menus.
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d"
scratch=$(mktemp -d)
export XVFB_TMP=$scratch
trap 'wineserver -k 2>/dev/null || true; kill "$xvfb_pid" 2>/dev/null || true; rm -rf "$scratch"' EXIT
source "$here/../start_xvfb.sh"

# The user's profile folder, as Wine names it.
user_dir=$(realpath -m "$(winepath -u "$(wine cmd /c 'echo %USERPROFILE%' | tr -d '\r')")")
[ -d "$user_dir" ] || fail "no profile folder for the user in $prefix ($user_dir)"
install_dir=$user_dir/AppData/Local/Programs/uzu15
lnk="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/uzu15.lnk"

# Runs msiexec with an action and a package, and waits until Wine has
# written its registry to the prefix's files.
# A failure shows the end of Windows Installer's own log of the action.
msiexec() {
  local action=$1 package=$2 status=0 log=$scratch/msiexec.log
  wine msiexec "$action" "$(winepath -w "$package")" /qn /l*v "$(winepath -w "$log")" || status=$?
  wineserver -w
  if [ "$status" != 0 ]; then
    [ -f "$log" ] && tail -n 40 "$log" >&2
    fail "msiexec $action $(basename "$package") ended with $status"
  fi
}
# Everything in the prefix's drive and the registry entries that name the
# program, to compare before and after; but for Windows Installer's own
# caches, folders every Windows has once it has installed anything (what is
# in them is compared).
snapshot() {
  (cd "$prefix/drive_c" && find . | sort) |
    grep -v -x -e './windows/Installer' -e "./${user_dir#"$(realpath "$prefix/drive_c")/"}/AppData/Roaming/Microsoft/Installer"
  grep -i -n 'uzu15' "$prefix"/*.reg || true
}
product_code() { msiinfo export "$1" Property | tr -d '\r' | awk -F'\t' '$1 == "ProductCode" { print $2 }'; }
# The product codes of the installed-programs entries named uzu15.
uzu15_entries() {
  awk '/^\[/ { code = ""; if ($0 ~ /CurrentVersion\\\\Uninstall\\\\\{[0-9A-F-]+\}\]/ && match($0, /\{[0-9A-F-]+\}/)) code = substr($0, RSTART, RLENGTH) }
       code != "" && $0 == "\"DisplayName\"=\"uzu15\"" { print code }' "$prefix"/*.reg | sort -u
}
# Value $2 of the installed-programs entry of product $1, unquoted.
entry_value() {
  awk -v head="Uninstall\\\\\\\\$1]" -v name="\"$2\"=" '
    /^\[/ { on = index($0, head) > 0 }
    on && index($0, name) == 1 { v = substr($0, length(name) + 1); gsub(/^"|"$/, "", v); print v }' "$prefix"/*.reg
}

before=$(snapshot)
[ -z "$(uzu15_entries)" ] && [ ! -e "$install_dir" ] || fail "uzu15 is already installed in $prefix"

# --- Install. ---------------------------------------------------------------
msiexec /i "$msi"
code=$(product_code "$msi")
[ -f "$install_dir/uzu15.exe" ] || fail "no uzu15.exe in the user's programs folder ($install_dir)"
cmp -s "$exe" "$install_dir/uzu15.exe" || fail "the installed uzu15.exe is not the one built"
installed=$(cd "$install_dir" && find . -type f | sort | tr '\n' ' ')
[ "$installed" = "./licences/fonts.txt ./licences/gcc-runtime.txt ./licences/mingw-w64-runtime.txt ./licences/uzu15.txt ./uzu15.exe " ] ||
  fail "the installed files are: $installed"

# The installed-programs entry: name, publisher, version, size and icon.
[ "$(uzu15_entries)" = "$code" ] || fail "installed-programs entries named uzu15: '$(uzu15_entries)', expected $code"
[ "$(entry_value "$code" DisplayVersion)" = "$version" ] || fail "the entry's version is '$(entry_value "$code" DisplayVersion)'"
[ "$(entry_value "$code" Publisher)" = "the uzu15 project" ] || fail "the entry's publisher is '$(entry_value "$code" Publisher)'"
bytes=$(find "$install_dir" -type f -printf '%s\n' | awk '{ n += $1 } END { print n }')
[ "$(entry_value "$code" Size)" = $(((bytes + 1023) / 1024)) ] ||
  fail "the entry gives the size as '$(entry_value "$code" Size)' KiB; the installed files take $bytes bytes"
product_icon=$(sed -n 's/^"ProductIcon"="\(.*\)"$/\1/p' "$prefix/user.reg" | sed 's/\\\\/\\/g')
[ -n "$product_icon" ] && cmp -s "$icon" "$(winepath -u "$product_icon")" ||
  fail "the entry's icon '$product_icon' is not the program's"

# The Start-menu shortcut leads to the installed program.
[ -f "$lnk" ] || fail "no shortcut in the user's Start menu"
target=$(strings "$lnk" | grep -m 1 -E '^[A-Z]:\\.*\\uzu15\.exe$') || fail "the shortcut names no uzu15.exe"
[ "$(winepath -u "$target")" -ef "$install_dir/uzu15.exe" ] || fail "the shortcut leads to $target, not the installed program"

# --- The installed program shows the title. ---------------------------------
"$here/../run_e2e.sh" "$prefix" "$here/title_shown.sh" "$install_dir/uzu15.exe" ||
  fail "the installed program fails the title check"

# --- A higher version replaces this one. ------------------------------------
IFS=. read -r major minor patch <<<"$version"
newer=$major.$minor.$((patch + 1))
"$here/../../../packaging/windows/make_msi.sh" "$scratch/uzu15-$newer.msi" "$newer" "$exe" "$icon"
newer_code=$(product_code "$scratch/uzu15-$newer.msi")
msiexec /i "$scratch/uzu15-$newer.msi"
[ "$(uzu15_entries)" = "$newer_code" ] ||
  fail "after the upgrade the installed-programs entries named uzu15 are '$(uzu15_entries)', expected only $newer_code"
[ "$(entry_value "$newer_code" DisplayVersion)" = "$newer" ] || fail "after the upgrade the entry's version is '$(entry_value "$newer_code" DisplayVersion)'"
cmp -s "$exe" "$install_dir/uzu15.exe" || fail "after the upgrade uzu15.exe is missing or not the one built"
[ -f "$lnk" ] || fail "after the upgrade the shortcut is gone"

# --- Uninstall: nothing left. -----------------------------------------------
msiexec /x "$scratch/uzu15-$newer.msi"
left=$(diff <(echo "$before") <(snapshot)) || fail "the uninstall left the prefix changed (< before, > after):
$left"
! grep -q -F -e "$code" -e "$newer_code" "$prefix"/*.reg || fail "the registry still names the installed products"
echo "install, title, upgrade and uninstall: ok"
