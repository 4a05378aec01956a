#!/usr/bin/env bash
# Keeps the README's "Porting" section true to the headers a porter works
# from: its first table must name every function src/platform/port.h
# declares, one row each and in the header's order, and its second table
# those of src/platform/host.h.
# Usage: check_porting.sh PROJECT_DIR
set -uo pipefail
cd "$1" || exit 2

# The functions a header declares, one a line: Class::Name for members,
# Name for free functions. Destructors, defaulted or deleted special
# members, comments and the lines of inline bodies are no declarations.
declared() {
  awk '
    { line = $0; sub(/\/\/.*/, "", line) }
    line ~ /^[[:space:]]*$/ || line ~ /^[[:space:]]*#/ { next }
    line ~ /^(class|struct)[[:space:]]+[A-Za-z_][A-Za-z0-9_]*[^;]*\{[[:space:]]*$/ {
      split(line, word, /[[:space:]]+/); scope = word[2] "::"; next
    }
    line ~ /^};/ { scope = ""; next }
    line ~ /~|^[[:space:]]*(return|friend|enum)[[:space:]]/ { next }
    line ~ /=[[:space:]]*(default|delete)[[:space:]]*;/ { next }
    match(line, /[A-Za-z_][A-Za-z0-9_]*\(/) { print scope substr(line, RSTART, RLENGTH - 1) }
  ' "$1"
}

# The names in the first cell of the rows of table N (1, 2, ...) of the
# README's Porting section: the backticked text up to its parenthesis.
documented() {
  awk -v want="$1" '
    /^## / { in_section = ($0 ~ /^## Porting[[:space:]]*$/); next }
    !in_section { next }
    /^\|/ {
      if (!in_table) { in_table = 1; table++; row = 0 }
      row++
      if (table != want || row <= 2) next
      split($0, cell, "|")
      if (match(cell[2], /`[^`]*`/)) {
        name = substr(cell[2], RSTART + 1, RLENGTH - 2); sub(/\(.*/, "", name); print name
      } else {
        print "(a row with no backticked name: " cell[2] ")"
      }
      next
    }
    { in_table = 0 }
  ' README.md
}

status=0
compare() {
  local header=$1 table=$2 differences
  differences=$(diff <(declared "$header") <(documented "$table"))
  if [ -n "$differences" ]; then
    echo "README.md's Porting table $table and $header disagree (< the header, > the README):"
    echo "$differences"
    status=1
  fi
  if [ -z "$(declared "$header")" ]; then
    echo "$header declares no functions: the check has lost its way"
    status=1
  fi
}
compare src/platform/port.h 1
compare src/platform/host.h 2
exit $status
