#!/usr/bin/env bash
# The program's manifest is in the program, where Windows reads it: the
# resource of type RT_MANIFEST (24) and id 1, found by walking the resource
# directory of uzu15.exe itself. It must be the source manifest byte for byte
# and declare per-monitor DPI awareness (dpiAware true/pm, dpiAwareness
# PerMonitorV2), or Windows stretches the window on a high-density monitor.
#   check_manifest.sh OBJDUMP PROGRAM.exe SOURCE.manifest
set -euo pipefail
objdump=$1 exe=$2 source=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

# Little-endian numbers at a file offset.
u16() { od -An -tu2 -j "$1" -N2 "$exe" | tr -d ' '; }
u32() { od -An -tu4 -j "$1" -N4 "$exe" | tr -d ' '; }

# Where the resource section starts in the file, and its address in memory.
read -r rsrc_vma rsrc_file < <("$objdump" -h "$exe" | awk '$2 == ".rsrc" {print $4, $6}') ||
  fail "$exe has no resource section"
image_base=$("$objdump" -p "$exe" | awk '$1 == "ImageBase" {print $2}')
rsrc_rva=$((0x$rsrc_vma - 0x$image_base))
root=$((0x$rsrc_file))

# The offset (from the section's start) an entry with numeric id $2 of the
# directory at section offset $1 points to; the first entry when $2 is "any".
entry() {
  local dir=$((root + $1)) want=$2 named ids i at id
  named=$(u16 $((dir + 12))) ids=$(u16 $((dir + 14)))
  for ((i = named; i < named + ids; i++)); do
    at=$((dir + 16 + 8 * i))
    id=$(u32 $at)
    if [ "$want" = any ] || [ "$id" = "$want" ]; then
      u32 $((at + 4))
      return
    fi
  done
  return 1
}
subdir() { local off=$1; [ $((off & 0x80000000)) != 0 ] || fail "resource entry $off is not a directory"; echo $((off & 0x7fffffff)); }

types=0
by_type=$(entry $types 24) || fail "$exe has no RT_MANIFEST resource"
by_id=$(entry "$(subdir "$by_type")" 1) || fail "$exe has no manifest of id 1 (the one a program's own loader reads)"
data=$(entry "$(subdir "$by_id")" any) || fail "the manifest resource has no language entry"
[ $((data & 0x80000000)) = 0 ] || fail "the manifest's language entry is a directory, not data"
rva=$(u32 $((root + data))) size=$(u32 $((root + data + 4)))
manifest=$(mktemp)
trap 'rm -f "$manifest"' EXIT
tail -c +$((root + rva - rsrc_rva + 1)) "$exe" | head -c "$size" >"$manifest"

cmp -s "$manifest" "$source" || fail "the manifest in $exe ($size bytes) is not $source"
grep -q '<dpiAware[^>]*>true/pm</dpiAware>' "$manifest" || fail "the manifest does not declare dpiAware true/pm"
grep -q '<dpiAwareness[^>]*>PerMonitorV2' "$manifest" || fail "the manifest does not declare dpiAwareness PerMonitorV2"
echo "manifest: $size bytes, per-monitor DPI aware"
echo "PASS"
