#!/usr/bin/env bash
# One move in the real program: after RUN and a key, the board is read off the
# screen, the number of a tile next to the empty cell is typed, and the tile
# must stand in the empty cell afterwards with nothing else on screen changed.
set -euo pipefail
source "$E2E_DIR/lib.sh"

# The solved board, whose cell i holds tile i + 1: the reference for how each
# tile looks on screen.
REFERENCE="$E2E_DIR/../golden/completion.png"
[ -f "$REFERENCE" ] || fail "no reference board at $REFERENCE"

# Top-left pixel of board cell i (0-15): its number stands at column
# 6 + 4 * (i % 4), row 4 + 2 * (i / 4), two columns wide.
cell_x() { echo $(((6 + 4 * ($1 % 4)) * 8 + 4)); }
cell_y() { echo $(((4 + 2 * ($1 / 4)) * 16)); }

# A fingerprint of what board cell $2 of screenshot $1 shows.
cell_print() {
  convert "$1" -crop "16x16+$(cell_x "$2")+$(cell_y "$2")" +repage -depth 8 rgb:- | md5sum | cut -d' ' -f1
}

declare -A TILE_OF  # fingerprint -> tile number, 0 for the empty cell
TILE_OF[$(head -c $((16 * 16 * 3)) /dev/zero | md5sum | cut -d' ' -f1)]=0
for n in $(seq 1 15); do TILE_OF[$(cell_print "$REFERENCE" $((n - 1)))]=$n; done

# Reads the 16 cells of screenshot $1 into BOARD, and checks that they hold
# each of 0-15 once.
read_board() {
  BOARD=()
  local i print
  for i in $(seq 0 15); do
    print=$(cell_print "$1" "$i")
    [ -n "${TILE_OF[$print]:-}" ] || fail "board cell $i of $1 shows no tile"
    BOARD[i]=${TILE_OF[$print]}
  done
  [ "$(printf '%s\n' "${BOARD[@]}" | sort -n | tr '\n' ' ')" = "$(seq 0 15 | tr '\n' ' ')" ] ||
    fail "the board on screen is not a permutation of 0-15: ${BOARD[*]}"
}

# Paints over the two board cells $2 and $3 and the cursor block's cell at the
# move prompt (column 42, row 13), whose blinking is not the game's doing.
masked() {
  convert "$1" -fill black \
    -draw "rectangle $(cell_x "$2"),$(cell_y "$2") $(($(cell_x "$2") + 15)),$(($(cell_y "$2") + 15))" \
    -draw "rectangle $(cell_x "$3"),$(cell_y "$3") $(($(cell_x "$3") + 15)),$(($(cell_y "$3") + 15))" \
    -draw "rectangle 340,208 347,223" "$4"
}

start_uzu15
press space  # the title screen: any key boots
type_keys "RUN"
press Return
press space  # the announcement: any key shows the board
sleep 0.5
window_shot "$E2E_TMP/before.png"
read_board "$E2E_TMP/before.png"
before=("${BOARD[@]}")

for i in $(seq 0 15); do
  if [ "${before[i]}" = 0 ]; then blank=$i; fi
done
# The cell below the empty one, or above it when the empty cell is on the
# bottom row.
for candidate in $((blank + 4)) $((blank - 4)); do
  if [ "$candidate" -ge 0 ] && [ "$candidate" -le 15 ]; then neighbour=$candidate; break; fi
done
tile=${before[neighbour]}
echo "empty cell $blank; moving tile $tile from cell $neighbour"

type_keys "$tile"
press Return
sleep 0.5
window_shot "$E2E_TMP/after.png"
read_board "$E2E_TMP/after.png"

expected=("${before[@]}")
expected[blank]=$tile
expected[neighbour]=0
[ "${BOARD[*]}" = "${expected[*]}" ] ||
  fail "after typing $tile the board reads ${BOARD[*]}, expected ${expected[*]}"

masked "$E2E_TMP/before.png" "$blank" "$neighbour" "$E2E_TMP/before_masked.png"
masked "$E2E_TMP/after.png" "$blank" "$neighbour" "$E2E_TMP/after_masked.png"
changed=$(png_difference "$E2E_TMP/before_masked.png" "$E2E_TMP/after_masked.png")
[ "$changed" = 0 ] || fail "$changed pixels changed outside the two cells of the move"

kill -0 "$UZU15_PID" 2>/dev/null || fail "the program ended during the game"
kill "$UZU15_PID"
