#include "puzzle/puzzle_board.h"

#include <cstdlib>
#include <utility>

namespace {

constexpr int kSide = 4;
constexpr int kCellCount = kSide * kSide;

bool OnBoard(int index) { return index >= 0 && index < kCellCount; }

// Where value sits when the puzzle is solved.
int GoalIndex(std::int32_t value) { return value == 0 ? kCellCount - 1 : value - 1; }

// Every slide is a transposition with the empty cell and moves it one step, so
// the permutation parity (relative to the goal) and the parity of the empty
// cell's taxicab distance from the bottom-right corner flip together. A board
// is reachable from the goal exactly when the two parities agree.
bool IsSolvable(const std::array<std::int32_t, 16>& cells) {
  std::array<bool, kCellCount> seen{};
  int cycles = 0;
  for (int start = 0; start < kCellCount; ++start) {
    if (seen[start]) continue;
    ++cycles;
    for (int i = start; !seen[i]; i = GoalIndex(cells[i])) seen[i] = true;
  }
  const int permutationParity = (kCellCount - cycles) % 2;

  int blank = 0;
  while (cells[blank] != 0) ++blank;
  const int distance = (kSide - 1 - blank / kSide) + (kSide - 1 - blank % kSide);
  return permutationParity == distance % 2;
}

}  // namespace

void TPuzzleBoard::ShuffleBoard(platform::Random& random) {
  // Sixteen exchanges from the identity arrangement leave the permutation odd
  // relative to the goal, so the deal is solvable only when the empty cell
  // lands an odd distance from the corner, which is less than half the time. One
  // exchange of two tiles flips the parity without moving the empty cell,
  // which makes any such deal solvable.
  do {
    for (int i = 0; i < kCellCount; ++i) Cells[i] = i;
    for (int swaps = 0; swaps < kCellCount;) {
      const int a = random.Below(kCellCount);
      const int b = random.Below(kCellCount);
      if (a == b) continue;
      std::swap(Cells[a], Cells[b]);
      ++swaps;
    }
    if (!IsSolvable(Cells)) {
      const int first = 1 + random.Below(kCellCount - 1);
      int second = 1 + random.Below(kCellCount - 2);
      if (second >= first) ++second;  // a distinct tile, uniformly among the rest
      std::swap(Cells[FindTile(first)], Cells[FindTile(second)]);
    }
    // The mend can land on the goal itself; a solved deal is no game.
  } while (IsSolved());
}

int TPuzzleBoard::FindTile(std::int32_t value) const {
  for (int i = kCellCount - 1; i >= 0; --i) {
    if (Cells[i] == value) return i;
  }
  return -1;
}

void TPuzzleBoard::SlideTiles(int blank, int pos) {
  // Outside a straight line the step arithmetic below would wrap across rows
  // or divide by zero, so such calls are dropped rather than trusted.
  if (!OnBoard(blank) || !OnBoard(pos) || blank == pos) return;
  if (blank / kSide != pos / kSide && blank % kSide != pos % kSide) return;

  const int diff = blank - pos;
  const int dist = std::abs(diff);
  const int sign = diff / dist;
  const int step = sign * (dist < kSide ? 1 : kSide);
  const int between = (diff - step) / step;
  const std::int32_t carried = Cells[blank];
  for (int d = 0; d <= between; ++d) {
    Cells[blank - step * d] = Cells[blank - step * (d + 1)];
  }
  Cells[pos] = carried;
}

// pos may be a failed FindTile (-1), and BlankPos is whatever the game last
// stored; SlideTiles checks both before either indexes the board.
void TPuzzleBoard::MoveTile(int pos) { SlideTiles(BlankPos, pos); }

bool TPuzzleBoard::IsSolved() const {
  for (int i = 0; i < kCellCount; ++i) {
    if (Cells[i] != (i + 1) % kCellCount) return false;
  }
  return true;
}
