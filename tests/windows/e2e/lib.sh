# Helpers for the Windows program's end-to-end tests, on top of the Linux
# ones (tests/e2e/lib.sh), sourced by each test script.
source "$E2E_DIR/lib.sh"

# Wine takes seconds to start a program: the window is waited for longer.
# Sets UZU15_PID and WID as start_uzu15 does.
start_uzu15_wine() {
  "$UZU15" "$@" 2>"$E2E_TMP/uzu15.stderr" &
  UZU15_PID=$!
  WID=$(wait_window "$UZU15_PID" '^15 puzzle$' "the main window")
}

# Prints the id of the visible window whose title matches $2, once process $1
# has shown it; fails, naming it $3, when the process ends first or a minute
# passes.
wait_window() {
  local pid=$1 title=$2 what=$3 id=
  local deadline=$((SECONDS + 60))
  while [ -z "$id" ]; do
    [ $SECONDS -lt $deadline ] || fail "$what did not appear"
    kill -0 "$pid" 2>/dev/null || fail "the program ended before $what appeared"
    id=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -n 1) || true
    [ -n "$id" ] || sleep 0.1
  done
  echo "$id"
}

# The 8 x 16 cell at column $2, row $3 of screenshot $1 as a fingerprint.
cell_print() {
  convert "$1" -crop "8x16+$(($2 * 8 + 4))+$(($3 * 16))" +repage -depth 8 rgb:- | md5sum | cut -d' ' -f1
}

# The characters of the golden boot screen, at known cells: rows 0-3 read
# "Recongnized FD Drive 320Kbyte type", "UZU-1100 ...", "Uzu-BASIC Version
# 1.0  (C) 1983" and "Date : 12/15/26".
declare -A GLYPH_OF=()
GLYPHS_LEARNT=no
learn_glyphs() {
  local boot="$E2E_DIR/../golden/boot.png" entry
  for entry in "3 21 0" "2 22 0" "0 23 0" "9 28 2" "8 29 2" "D 0 3" "a 1 3" "t 2 3" "e 3 3" ": 5 3" \
    "1 7 3" "/ 9 3" "5 11 3" "6 14 3"; do
    set -- $entry
    GLYPH_OF[$(cell_print "$boot" "$2" "$3")]=$1
  done
  GLYPHS_LEARNT=yes
}

# Checks that row $2 of screenshot $1 reads $3 (letters, digits, "/", ":" and
# blanks): each cell shows that character, and one of the characters no
# golden image shows (4, 7) at least shows some other glyph.
expect_row_text() {
  local file=$1 row=$2 text=$3 i c print seen
  [ $GLYPHS_LEARNT = yes ] || learn_glyphs
  for ((i = 0; i < ${#text}; i++)); do
    c=${text:i:1}
    [ "$c" = " " ] && continue
    print=$(cell_print "$file" "$i" "$row")
    seen=${GLYPH_OF[$print]:-}
    if [ "$c" = 4 ] || [ "$c" = 7 ]; then
      [ -z "$seen" ] || fail "row $row column $i shows '$seen' where '$c' belongs (want '$text')"
      [ "$(convert "$file" -crop "8x16+$((i * 8 + 4))+$((row * 16))" +repage -format '%[fx:mean>0]' info:)" = 1 ] ||
        fail "row $row column $i is blank where '$c' belongs (want '$text')"
    else
      [ "$seen" = "$c" ] || fail "row $row column $i shows '${seen:-?}' where '$c' belongs (want '$text')"
    fi
  done
  # Nothing after the text.
  [ "$(convert "$file" -crop "$((636 - ${#text} * 8))x16+$((${#text} * 8 + 4))+$((row * 16))" +repage \
    -format '%[fx:mean>0]' info:)" = 0 ] || fail "row $row has more than '$text'"
}
