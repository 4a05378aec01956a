#!/usr/bin/env bash
# The installer's tables as msiinfo reads them back, no Wine needed:
#   check_tables.sh UZU15.msi VERSION
# the product and its version, the upgrade code every release keeps, the
# upgrade of older versions, the Start-menu shortcut to the program with its
# icon, the installed-programs entry's icon, and a per-user installation that
# needs no administrator: no action, folder or registry key only an
# administrator may write.
set -euo pipefail
msi=$(realpath "$1") version=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -f "$msi" ] || fail "no installer $1 (the msi target builds it)"
# msiinfo export writes a table's binary streams into a folder beside it.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
# The rows of a table (msiinfo's export without its three header lines).
rows() { msiinfo export "$msi" "$1" | tail -n +4 | tr -d '\r'; }
# Field $2 (1-based) of the row of table $1 whose first field is $3.
field() { rows "$1" | awk -F'\t' -v key="$3" -v n="$2" '$1 == key { print $n }'; }
property() { field Property 2 "$1"; }
has_table() { msiinfo tables "$msi" | grep -qx "$1"; }

# Released versions were installed under this code; a new one would install
# beside them instead of replacing them.
readonly UPGRADE_CODE="{DA595A42-1722-48AF-A69E-5A6C0A055259}"

# --- The product. -----------------------------------------------------------
for entry in "ProductName=uzu15" "ProductVersion=$version" "Manufacturer=the uzu15 project" \
  "UpgradeCode=$UPGRADE_CODE"; do
  [ "$(property "${entry%%=*}")" = "${entry#*=}" ] || fail "property ${entry%%=*} is '$(property "${entry%%=*}")', not '${entry#*=}'"
done
msiinfo suminfo "$msi" | grep -qx 'Template: x64;1033' || fail "not a 64-bit package: $(msiinfo suminfo "$msi" | grep Template)"

# --- A newer version replaces an older one. ---------------------------------
# An Upgrade row finds every version below this one under the same code, and
# the older product is removed during the installation.
rows Upgrade | awk -F'\t' -v code="$UPGRADE_CODE" -v v="$version" '$1 == code && $2 == "" && $3 == v && $7 != ""' |
  grep -q . || fail "no Upgrade row finds the versions before $version"
rows InstallExecuteSequence | cut -f1 | grep -qx RemoveExistingProducts || fail "older versions are never removed"

# --- The Start-menu shortcut. -----------------------------------------------
shortcut=$(rows Shortcut)
[ "$(grep -c . <<<"$shortcut")" = 1 ] || fail "expected one shortcut, found: $shortcut"
shortcut_field() { awk -F'\t' -v n="$1" '{ print $n }' <<<"$shortcut"; }
dir=$(shortcut_field 2) name=$(shortcut_field 3) component=$(shortcut_field 4) target=$(shortcut_field 5)
icon=$(shortcut_field 9)
[ "$dir" = ProgramMenuFolder ] || fail "the shortcut is in $dir, not the Start menu"
[ "$name" = uzu15 ] || fail "the shortcut is named '$name'"
[ "$target" = "[#uzu15.exe]" ] || fail "the shortcut points at $target, not the installed uzu15.exe"
[ "$(field File 3 uzu15.exe)" = uzu15.exe ] || fail "no file uzu15.exe"
[ "$(field File 2 uzu15.exe)" = "$component" ] || fail "the shortcut's component $component does not install uzu15.exe"
[ -n "$icon" ] && rows Icon | cut -f1 | grep -qx "$icon" || fail "the shortcut's icon '$icon' is not in the Icon table"

# --- The installed-programs entry. ------------------------------------------
arp_icon=$(property ARPPRODUCTICON)
[ -n "$arp_icon" ] && rows Icon | cut -f1 | grep -qx "$arp_icon" ||
  fail "the installed-programs icon '$arp_icon' is not in the Icon table"

# --- Per user, no administrator. --------------------------------------------
# The package asks for no elevation (word count bit 8) and ALLUSERS is not set:
# Windows Installer installs for the current user. MSIINSTALLPERUSER only
# matters with ALLUSERS=2, which would let an administrator's install go to
# the whole machine.
source=$(msiinfo suminfo "$msi" | sed -n 's/^Source: \([0-9]*\).*/\1/p')
[ $((source & 8)) = 8 ] || fail "the package asks for elevated privileges (Source/word count $source)"
for name in ALLUSERS MSIINSTALLPERUSER; do
  [ -z "$(property "$name")" ] || fail "$name is set to '$(property "$name")': not a per-user installation"
done
# Every folder the installer writes to lies under the user's own folders.
while read -r directory; do
  chain=$directory
  parent=$directory
  while [ "$parent" != TARGETDIR ]; do
    parent=$(field Directory 2 "$parent")
    [ -n "$parent" ] || fail "folder $chain does not lead to TARGETDIR"
    chain="$parent/$chain"
  done
  case $chain in
    TARGETDIR/LocalAppDataFolder/* | TARGETDIR/ProgramMenuFolder) ;;
    *) fail "the installer writes to $chain, outside the user's folders" ;;
  esac
done < <({ rows Component | cut -f3; rows Shortcut | cut -f2; } | sort -u)
# Registry keys only under the user's own hive (Root 1: HKEY_CURRENT_USER).
! rows Registry | awk -F'\t' '$2 != 1' | grep -q . || fail "registry keys outside HKEY_CURRENT_USER: $(rows Registry)"
# No service, and no custom action that runs as the system (no impersonation).
for table in ServiceInstall ServiceControl; do
  ! has_table "$table" || [ -z "$(rows "$table")" ] || fail "the installer has a $table row: $(rows "$table")"
done
while read -r action type _; do
  [ $((type & 2048)) = 0 ] || fail "custom action $action runs without impersonation (type $type)"
done < <(rows CustomAction)
! rows LaunchCondition | grep -qiE 'Privileged|AdminUser' || fail "a launch condition asks for an administrator"
echo "msi tables: ok"
