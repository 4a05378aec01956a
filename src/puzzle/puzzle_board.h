// The 4x4 sliding-tile board: dealing, finding tiles, sliding and the win test.
// Pure logic: a value the game keeps, whose members anyone may read.
#pragma once

#include <array>
#include <cstdint>

#include "platform/random.h"

class TPuzzleBoard {
 public:
  // index = row * 4 + column; 0 is the empty cell, 1-15 the tiles.
  std::array<std::int32_t, 16> Cells{};
  // Where the empty cell was when LocateBlank last looked. The operations
  // below read it but never move it; the game refreshes it.
  std::int32_t BlankPos = 0;

  // Looks the empty cell up and remembers it in BlankPos, as the game does
  // each time it asks for a move.
  void LocateBlank() { BlankPos = FindTile(0); }

  // Deals a fresh board that can be solved and is not already solved.
  // Leaves BlankPos alone.
  void ShuffleBoard(platform::Random& random);
  // The index of the cell holding value (the last one if several do), or -1.
  int FindTile(std::int32_t value) const;
  // Moves the tiles between pos and blank (pos included) one step towards
  // blank and puts blank's value at pos. Calls that are not a straight line of
  // two distinct on-board cells are ignored.
  void SlideTiles(int blank, int pos);
  // Slides the tile at pos towards BlankPos when they share a row or column;
  // anything else, including a pos off the board, does nothing.
  void MoveTile(int pos);
  bool IsSolved() const;
};
