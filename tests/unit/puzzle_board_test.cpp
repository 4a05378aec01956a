#include "puzzle/puzzle_board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/random.h"

namespace {

using Cells = std::array<std::int32_t, 16>;

constexpr int kSeeds = 10000;

Cells Goal() {
  Cells cells{};
  for (int i = 0; i < 16; ++i) cells[i] = (i + 1) % 16;
  return cells;
}

// Counted independently of the board's own check: inversions among the tiles
// in reading order plus the empty cell's row from the top must be odd on a
// board four wide (the goal has none and its empty cell on row 3).
bool SolvableByInversions(const Cells& cells) {
  int inversions = 0;
  for (int i = 0; i < 16; ++i) {
    for (int j = i + 1; j < 16; ++j) {
      if (cells[i] != 0 && cells[j] != 0 && cells[i] > cells[j]) ++inversions;
    }
  }
  const int blankRow = static_cast<int>(std::find(cells.begin(), cells.end(), 0) - cells.begin()) / 4;
  return (inversions + blankRow) % 2 == 1;
}

// The deal as drawn before any mending: the identity arrangement put through
// sixteen exchanges of distinct cells, redrawing equal pairs.
Cells UnmendedDeal(std::uint64_t seed) {
  platform::Random random(seed);
  Cells cells{};
  for (int i = 0; i < 16; ++i) cells[i] = i;
  for (int swaps = 0; swaps < 16;) {
    const int a = random.Below(16);
    const int b = random.Below(16);
    if (a == b) continue;
    std::swap(cells[a], cells[b]);
    ++swaps;
  }
  return cells;
}

TEST(PuzzleBoardSolvabilityCheck, AgreesWithHandWorkedBoards) {
  // Guards the test's own yardstick: the goal, the goal one slide away, and
  // the 14/15 exchange, which no sequence of slides undoes.
  Cells goal = Goal();
  EXPECT_TRUE(SolvableByInversions(goal));
  Cells blankUp = goal;
  std::swap(blankUp[11], blankUp[15]);
  EXPECT_TRUE(SolvableByInversions(blankUp));
  Cells swapped = goal;
  std::swap(swapped[13], swapped[14]);
  EXPECT_FALSE(SolvableByInversions(swapped));
}

struct SlideCase {
  const char* name;
  int blank;
  int pos;
  // Cells that differ from the starting board afterwards (index, value).
  std::vector<std::pair<int, std::int32_t>> changes;
  // Whether this is a real slide, so SlideTiles called directly must agree.
  bool slides;
};

// Every cell starts as 100 + index so each moved value shows where it came from.
Cells StartBoard(int blank) {
  Cells cells{};
  for (int i = 0; i < 16; ++i) cells[i] = 100 + i;
  if (blank >= 0 && blank < 16) cells[blank] = 0;
  return cells;
}

TEST(PuzzleBoardMoves, MoveTileAndSlideTilesGiveTheExpectedBoard) {
  const std::vector<SlideCase> cases = {
      {"row towards the right", 5, 7, {{5, 106}, {6, 107}, {7, 0}}, true},
      {"column downwards", 1, 13, {{1, 105}, {5, 109}, {9, 113}, {13, 0}}, true},
      {"row towards the left", 15, 12, {{15, 114}, {14, 113}, {13, 112}, {12, 0}}, true},
      {"neighbour above", 10, 6, {{10, 106}, {6, 0}}, true},
      {"neighbour to the left", 10, 9, {{10, 109}, {9, 0}}, true},
      {"three away in a row", 0, 3, {{0, 101}, {1, 102}, {2, 103}, {3, 0}}, true},
      {"three away up a column", 14, 2, {{14, 110}, {10, 106}, {6, 102}, {2, 0}}, true},
      {"diagonal", 5, 10, {}, false},
      {"row end to next row start", 3, 4, {}, false},
      {"same cell", 6, 6, {}, false},
      {"pos before the board", 0, -1, {}, false},
      {"pos past the board", 12, 16, {}, false},
      {"blank never looked up", -1, 2, {}, false},
  };
  for (const SlideCase& c : cases) {
    SCOPED_TRACE(c.name);
    Cells expected = StartBoard(c.blank);
    for (const auto& [index, value] : c.changes) expected[index] = value;

    TPuzzleBoard moved;
    moved.Cells = StartBoard(c.blank);
    moved.BlankPos = c.blank;
    moved.MoveTile(c.pos);
    EXPECT_EQ(moved.Cells, expected);
    EXPECT_EQ(moved.BlankPos, c.blank) << "the game refreshes BlankPos, not the board";

    TPuzzleBoard slid;
    slid.Cells = StartBoard(c.blank);
    slid.SlideTiles(c.blank, c.pos);
    EXPECT_EQ(slid.Cells, c.slides ? expected : StartBoard(c.blank));
  }
}

TEST(PuzzleBoardMoves, MoveTileFollowsBlankPosNotTheBoard) {
  // A stale BlankPos is the game's business: the move is made from it.
  TPuzzleBoard board;
  board.Cells = StartBoard(0);
  board.BlankPos = 4;
  board.MoveTile(6);
  Cells expected = StartBoard(0);
  expected[4] = 105;
  expected[5] = 106;
  expected[6] = 104;
  EXPECT_EQ(board.Cells, expected);
}

TEST(PuzzleBoardQueries, FindTile) {
  TPuzzleBoard board;
  board.Cells = {7, 1, 2, 7, 4, 5, 6, 0, 8, 9, 10, 7, 12, 13, 14, 15};
  const struct {
    std::int32_t value;
    int index;
  } cases[] = {
      {0, 7},    // present once
      {15, 15},  // in the last cell
      {7, 11},   // several cells: the last one wins
      {3, -1},   // missing
      {16, -1},  // not a tile at all
  };
  for (const auto& c : cases) {
    EXPECT_EQ(board.FindTile(c.value), c.index) << "value " << c.value;
  }
}

TEST(PuzzleBoardQueries, IsSolvedOnlyForTheGoal) {
  TPuzzleBoard board;
  board.Cells = Goal();
  EXPECT_TRUE(board.IsSolved());
  // Any single exchange, including those involving the empty corner or the
  // first cell, must be noticed.
  for (int a = 0; a < 16; ++a) {
    for (int b = a + 1; b < 16; ++b) {
      board.Cells = Goal();
      std::swap(board.Cells[a], board.Cells[b]);
      EXPECT_FALSE(board.IsSolved()) << "cells " << a << " and " << b << " exchanged";
    }
  }
  // The game writes cells directly, so a board need not be a permutation; a
  // stray value in the empty corner is not a win.
  board.Cells = Goal();
  board.Cells[15] = 15;
  EXPECT_FALSE(board.IsSolved());
}

TEST(PuzzleBoardShuffle, EveryDealIsAPlayableArrangement) {
  for (std::uint64_t seed = 0; seed < kSeeds; ++seed) {
    SCOPED_TRACE(seed);
    platform::Random random(seed);
    TPuzzleBoard board;
    board.ShuffleBoard(random);

    Cells sorted = board.Cells;
    std::sort(sorted.begin(), sorted.end());
    Cells identity{};
    for (int i = 0; i < 16; ++i) identity[i] = i;
    ASSERT_EQ(sorted, identity) << "not a permutation of 0-15";
    ASSERT_TRUE(SolvableByInversions(board.Cells));
    ASSERT_NE(board.Cells, Goal());
  }
}

TEST(PuzzleBoardShuffle, DrawsFromTheIdentityAndMendsOnlyUnsolvableDeals) {
  // A deal the draw already made solvable must come out exactly as drawn; any
  // other must differ from it by one exchange of two tiles, the empty cell
  // staying put. Both kinds must occur, or the mend is never exercised.
  int mended = 0;
  for (std::uint64_t seed = 0; seed < kSeeds; ++seed) {
    SCOPED_TRACE(seed);
    const Cells drawn = UnmendedDeal(seed);
    platform::Random random(seed);
    TPuzzleBoard board;
    board.ShuffleBoard(random);

    if (SolvableByInversions(drawn)) {
      ASSERT_EQ(board.Cells, drawn);
      continue;
    }
    ++mended;
    std::vector<int> differing;
    for (int i = 0; i < 16; ++i) {
      if (board.Cells[i] != drawn[i]) differing.push_back(i);
    }
    ASSERT_EQ(differing.size(), 2u);
    const int a = differing[0], b = differing[1];
    EXPECT_EQ(board.Cells[a], drawn[b]);
    EXPECT_EQ(board.Cells[b], drawn[a]);
    EXPECT_NE(drawn[a], 0);
    EXPECT_NE(drawn[b], 0);
  }
  EXPECT_GT(mended, 0);
  EXPECT_LT(mended, kSeeds);
}

}  // namespace
