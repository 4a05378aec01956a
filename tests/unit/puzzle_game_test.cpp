// The game on the main screen, played with the fixture's fixed seed and clock.
#include "puzzle/puzzle_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "support/golden.h"
#include "support/program.h"

namespace {

using test_support::CellColour;
using test_support::MatchesGolden;
using test_support::Program;
using test_support::RowText;
using Cells = std::array<std::int32_t, 16>;

using test_support::kRed;
using test_support::kYellow;
const std::string kAnnouncement = "15 puzzle ----- Hit Any Key to Start !";
const std::string kPrompt = "何番を動かす?(1-15,[Enter],[BS],[G]iveUp):";
const std::string kQuestion = "もう一度挑戦しますか[Y]es or [N]o ?";

// The empty cell at index 5, tile 7 right of it, tile 2 above it, tile 14
// two rows below it, and tile 3 on its diagonal.
constexpr Cells kStart = {1, 2, 3, 4, 5, 0, 7, 8, 9, 10, 11, 12, 13, 14, 15, 6};
// One slide of tile 15 from the goal.
constexpr Cells kOneFromGoal = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0, 15};

// A board row as it should read on screen, numbers right-aligned in cells
// two columns wide. The separator "│" has the same dots as "｜", which comes
// first in the Kanji ROM, so reading the screen back gives the latter.
std::string ShownBoardRow(const Cells& cells, int board_row) {
  std::string text = "    ┃";
  for (int col = 0; col < 4; ++col) {
    const std::int32_t value = cells[board_row * 4 + col];
    char number[8];
    std::snprintf(number, sizeof number, "%2d", int(value));
    text += value == 0 ? "  " : number;
    text += col < 3 ? "｜" : "┃";
  }
  return text;
}

// Boots to the "OK" prompt.
void Boot(Program& program) {
  program.Type(" ");
}

// From the "OK" prompt, deals a game and, with any key, shows `cells` at the
// move prompt.
void ShowBoard(Program& program, const Cells& cells) {
  program.Type("RUN\r");
  program.form.Game().Arrange(cells);
  program.Type("x");
}

void ExpectBoardShown(const platform::Surface& image, const Cells& cells) {
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(RowText(image, 4 + 2 * r), ShownBoardRow(cells, r)) << "board row " << r;
  }
}

void ExpectCursorAt(Program& program, int col, int row) {
  EXPECT_EQ(program.MainWindow().CursorX(), col * 8 + 4);
  EXPECT_EQ(program.MainWindow().CursorY(), row * 16);
}

bool SamePixels(const platform::Surface& a, const platform::Surface& b) {
  return std::equal(a.Pixels(), a.Pixels() + a.Width() * a.Height(), b.Pixels());
}

TEST(PuzzleGame, AnnouncementStandsTwoRowsBelowWhereTheGameIsStarted) {
  struct Case {
    const char* name;
    bool deal_first;  // whether a game is running before the keys
    std::string keys;
    int first_row;
    std::vector<std::string> rows;  // from first_row on; every row below is empty
  };
  const Case cases[] = {
      {"RUN at the BASIC prompt", false, "RUN\r", 6, {"RUN", "", kAnnouncement}},
      {"Y after giving up, on a cleared screen", true, "xGY", 0, {"", "", kAnnouncement}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Program program;
    Boot(program);
    if (c.deal_first) program.Type("RUN\r");
    program.Type(c.keys);

    const platform::Surface& image = program.MainWindow().Image();
    std::vector<std::string> rows;
    for (int row = c.first_row; row < 26; ++row) rows.push_back(RowText(image, row));
    std::vector<std::string> expected = c.rows;
    expected.resize(rows.size());
    EXPECT_EQ(rows, expected);
    const int row = c.first_row + int(c.rows.size()) - 1;
    EXPECT_EQ(CellColour(image, 0, row), kYellow);
    ExpectCursorAt(program, 38, row);
    EXPECT_EQ(program.form.Mode(), imReady);
  }
}

TEST(PuzzleGame, AnyKeyShowsTheDealtBoardAndTheMovePrompt) {
  // Enter, Backspace and G only show the board here: nothing is typed yet.
  for (const char key : {'x', '\r', '\b', 'G'}) {
    SCOPED_TRACE(int(key));
    Program program;
    Boot(program);
    PuzzleGame& game = program.form.Game();
    program.Type("RUN\r");
    const Cells dealt = game.Board().Cells;
    program.Type(std::string(1, key));

    EXPECT_TRUE(MatchesGolden(program.Screenshot(), "board"));
    EXPECT_EQ(program.form.Mode(), imMoveEntry);
    EXPECT_EQ(game.Board().Cells, dealt);
    ExpectBoardShown(program.MainWindow().Image(), dealt);
    EXPECT_EQ(game.Board().BlankPos, game.Board().FindTile(0));
    ExpectCursorAt(program, 42, 13);
  }
}

TEST(PuzzleGame, EntryMovesTheNamedTileOrRedrawsTheBoardUnchanged) {
  struct Case {
    std::string entry;
    Cells after;
  };
  const Case cases[] = {
      {"7", {1, 2, 3, 4, 5, 7, 0, 8, 9, 10, 11, 12, 13, 14, 15, 6}},
      {"07", {1, 2, 3, 4, 5, 7, 0, 8, 9, 10, 11, 12, 13, 14, 15, 6}},
      {"000000000000000000007", {1, 2, 3, 4, 5, 7, 0, 8, 9, 10, 11, 12, 13, 14, 15, 6}},
      {"8", {1, 2, 3, 4, 5, 7, 8, 0, 9, 10, 11, 12, 13, 14, 15, 6}},
      {"5", {1, 2, 3, 4, 0, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 6}},
      {"2", {1, 0, 3, 4, 5, 2, 7, 8, 9, 10, 11, 12, 13, 14, 15, 6}},
      {"14", {1, 2, 3, 4, 5, 10, 7, 8, 9, 14, 11, 12, 13, 0, 15, 6}},
      // Unusable entries: the board and the prompt are drawn again as they were.
      {"", kStart},
      {"0", kStart},
      {"00", kStart},
      {"16", kStart},
      {"3", kStart},  // diagonal to the empty cell
      {"2147483648", kStart},
      {"4294967303", kStart},  // 2^32 + 7: must not wrap round to tile 7
      {"12345678901234567890", kStart},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("entry \"" + c.entry + "\"");
    Program program;
    Boot(program);
    ShowBoard(program, kStart);
    program.Type(c.entry + "\r");

    const platform::Surface& image = program.MainWindow().Image();
    EXPECT_EQ(program.form.Game().Board().Cells, c.after);
    ExpectBoardShown(image, c.after);
    EXPECT_EQ(RowText(image, 13), kPrompt);  // the typed number went with the redraw
    EXPECT_EQ(RowText(image, 15), "");
    EXPECT_EQ(program.form.Mode(), imMoveEntry);
    EXPECT_EQ(program.form.Editor().EditBuffer(), "");
    ExpectCursorAt(program, 42, 13);
  }
}

TEST(PuzzleGame, EachMoveStartsFromWhereTheEmptyCellNowIs) {
  Program program;
  Boot(program);
  ShowBoard(program, kStart);
  program.Type("7\r8\r4\r");
  const Cells after = {1, 2, 3, 0, 5, 7, 8, 4, 9, 10, 11, 12, 13, 14, 15, 6};
  EXPECT_EQ(program.form.Game().Board().Cells, after);
  ExpectBoardShown(program.MainWindow().Image(), after);
}

TEST(PuzzleGame, GivingUpAsksAgainAndNoEndsTheGame) {
  for (const std::string keys : {"GN", "gn"}) {
    SCOPED_TRACE(keys);
    Program program;
    Boot(program);
    ShowBoard(program, kStart);
    program.Type("12" + keys.substr(0, 1));

    const platform::Surface& image = program.MainWindow().Image();
    EXPECT_EQ(RowText(image, 13), kPrompt + "12");  // the digits typed so far stay
    EXPECT_EQ(RowText(image, 14), "");
    EXPECT_EQ(RowText(image, 15), kQuestion);
    EXPECT_EQ(CellColour(image, 0, 15), kYellow);
    ExpectBoardShown(image, kStart);
    EXPECT_EQ(program.form.Mode(), imRetryQuestion);
    EXPECT_EQ(program.form.Editor().EditBuffer(), "");

    // Only Y and N answer the question.
    const platform::Surface asked = image;
    program.Type("x3\r\bG");
    EXPECT_TRUE(SamePixels(asked, image));
    EXPECT_EQ(program.form.Mode(), imRetryQuestion);

    program.Type(keys.substr(1));
    std::vector<std::string> rows;
    for (int row = 0; row < 4; ++row) rows.push_back(RowText(image, row));
    EXPECT_EQ(rows, (std::vector<std::string>{"Game End.", "", "OK", ""}));
    EXPECT_EQ(program.form.Mode(), imCommandEntry);

    // The number dropped on giving up is not part of the next command.
    program.Type("RUN\r");
    EXPECT_EQ(RowText(image, 3), "RUN");
    EXPECT_EQ(RowText(image, 5), kAnnouncement);
    EXPECT_EQ(program.form.Mode(), imReady);
  }
}

TEST(PuzzleGame, SolvingShowsTheTimeTakenAndAsksAgain) {
  Program program;
  Boot(program);
  ShowBoard(program, kOneFromGoal);
  program.platform.Advance(125'000);
  program.Type("15\r");

  const platform::Surface& image = program.MainWindow().Image();
  EXPECT_TRUE(program.form.Game().Board().IsSolved());
  EXPECT_TRUE(MatchesGolden(program.Screenshot(), "completion"));
  EXPECT_EQ(RowText(image, 1), "☆★☆★ 15パズル ★☆★☆");
  ExpectBoardShown(image, program.form.Game().Board().Cells);
  EXPECT_EQ(RowText(image, 13), "★完成しました !00:02:05");
  EXPECT_EQ(CellColour(image, 0, 13), kRed);
  EXPECT_EQ(CellColour(image, 2, 13), kYellow);
  EXPECT_EQ(CellColour(image, 16, 13), kYellow);
  EXPECT_EQ(RowText(image, 14), "");
  EXPECT_EQ(RowText(image, 15), kQuestion);
  ExpectCursorAt(program, 35, 15);
  EXPECT_EQ(program.form.Mode(), imRetryQuestion);

  program.Type("y");
  EXPECT_EQ(RowText(image, 2), kAnnouncement);
  EXPECT_EQ(RowText(image, 13), "");
  EXPECT_EQ(program.form.Mode(), imReady);
  EXPECT_FALSE(program.form.Game().Board().IsSolved());
}

}  // namespace
