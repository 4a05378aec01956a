/*
 * Runs the puzzle as a chain of input modes: a key handler updates the game, draws, and returns
 * the mode that reads the next key. StartGame deals and waits, ReadyKey shows the board and
 * prompt, and MoveEntryKey collects digits until Enter applies them or G gives up. A solved board
 * or giving up leads to the retry question, whose answer starts over or passes control to the
 * callback.
 */
#include "puzzle/puzzle_game.h"

#include "puzzle/elapsed_time.h"
#include "screen/fixed_text.h"

namespace {

using platform::kBackspace;
using platform::kEnter;
using enum TTextColor;

constexpr std::string_view kAnnouncement = "15 puzzle ----- Hit Any Key to Start !";
constinit const FixedText kBoardTitle = "☆★☆★ 15パズル ★☆★☆";
constinit const FixedText kTopBorder = "    ┏━┯━┯━┯━┓";
constinit const FixedText kRowSeparator = "    ┠─┼─┼─┼─┨";
constinit const FixedText kBottomBorder = "    ┗━┷━┷━┷━┛";
constinit const FixedText kLeftSide = "    ┃";
constinit const FixedText kRightSide = "┃";
constinit const FixedText kCellSeparator = "│";
constinit const FixedText kMovePrompt = "何番を動かす?(1-15,[Enter],[BS],[G]iveUp):";
constinit const FixedText kCompletionStar = "★";
constinit const FixedText kCompletionText = "完成しました !";
constinit const FixedText kRetryQuestion = "もう一度挑戦しますか[Y]es or [N]o ?";

// The tile a typed line names, or 0 when it names none. Leading zeros are
// allowed. Once the value passes 15 no further digit can bring it back, so
// the scan stops there: a number of any length is unusable without ever
// being converted to an integer that could overflow.
std::int32_t TileNumber(const std::string& line) {
  std::int32_t value = 0;
  for (char digit : line) {
    if (digit < '0' || digit > '9') return 0;
    value = value * 10 + (digit - '0');
    if (value > 15) return 0;
  }
  // An empty line or "0" also ends as 0, which ApplyEntry treats as no move.
  return value;
}

}  // namespace

TInputMode PuzzleGame::StartGame() {
  board_.ShuffleBoard(random_);
  screen_.SetColor(kYellow);
  screen_.NewLine();
  screen_.NewLine();
  screen_.Print(kAnnouncement);
  StartTime = clock_.MonotonicNanoseconds();
  return imReady;
}

void PuzzleGame::Arrange(const std::array<std::int32_t, 16>& cells) {
  board_.Cells = cells;
  board_.LocateBlank();
}

TInputMode PuzzleGame::ReadyKey(std::uint8_t) { return ShowMovePrompt(); }

TInputMode PuzzleGame::ShowMovePrompt() {
  DrawBoard();
  // MoveTile slides towards BlankPos but does not update it, and dealing leaves it alone too, so
  // it is looked up again before each move is asked for.
  board_.LocateBlank();
  screen_.NewLine();
  screen_.SetColor(kYellow);
  screen_.Print(kMovePrompt);
  return imMoveEntry;
}

void PuzzleGame::DrawBoard() {
  screen_.ClearScreen();
  screen_.SetColor(kYellow);
  screen_.NewLine();
  screen_.Print(kBoardTitle);
  screen_.NewLine();
  screen_.NewLine();

  screen_.SetColor(kMagenta);
  screen_.Print(kTopBorder);
  screen_.NewLine();
  screen_.Print(kLeftSide);
  for (int i = 0; i < 16; ++i) {
    if (board_.Cells[i] == 0) {
      // Two spaces match the width of a padded number, which keeps the frame's columns aligned.
      screen_.Print("  ");
    } else {
      screen_.SetColor(kCyan);
      screen_.Print(PadLeft(2, board_.Cells[i]));
      // Back to the frame's colour for the separator or side that follows.
      screen_.SetColor(kMagenta);
    }
    if (i % 4 == 3) {
      screen_.Print(kRightSide);
      screen_.NewLine();
      // The last row, i / 4 == 3, gets no separator because the bottom border follows it.
      if (i / 4 < 3) {
        screen_.Print(kRowSeparator);
        screen_.NewLine();
        screen_.Print(kLeftSide);
      }
    } else {
      screen_.Print(kCellSeparator);
    }
  }
  screen_.Print(kBottomBorder);
  screen_.NewLine();
}

std::string PuzzleGame::PadLeft(std::size_t width, std::int32_t n) {
  std::string text = std::to_string(n);
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

TInputMode PuzzleGame::MoveEntryKey(std::uint8_t key) {
  if (key == kBackspace) {
    editor_.EditBackspace();
  } else if (key == kEnter) {
    // The line is committed first because ApplyEntry reads it back through EnteredLine.
    editor_.EditCommit();
    return ApplyEntry();
  } else if (key >= '0' && key <= '9') {
    editor_.EditAppend(static_cast<char>(key));
  } else if (key == 'G' || key == 'g') {
    return GiveUp();
  }
  return imMoveEntry;
}

TInputMode PuzzleGame::ApplyEntry() {
  const std::int32_t tile = TileNumber(editor_.EnteredLine());
  if (tile >= 1 && tile <= 15) {
    board_.MoveTile(board_.FindTile(tile));
    if (board_.IsSolved()) return ShowCompletion();
  }
  // An unusable number and a tile that cannot slide both end here, with the board redrawn
  // unchanged and a new prompt.
  return ShowMovePrompt();
}

TInputMode PuzzleGame::ShowCompletion() {
  // Read before drawing, so that time spent on the screen does not count towards the result.
  EndTime = clock_.MonotonicNanoseconds();
  DrawBoard();
  screen_.NewLine();
  screen_.SetColor(kRed);
  screen_.Print(kCompletionStar);
  screen_.SetColor(kYellow);
  screen_.Print(kCompletionText);
  screen_.Print(ElapsedTimeText(ElapsedMilliseconds(StartTime, EndTime)));
  screen_.NewLine();
  screen_.NewLine();
  screen_.Print(kRetryQuestion);
  return imRetryQuestion;
}

TInputMode PuzzleGame::GiveUp() {
  screen_.NewLine();
  screen_.NewLine();
  screen_.Print(kRetryQuestion);
  // Digits typed before G are dropped rather than applied as a move.
  editor_.EditDiscard();
  return imRetryQuestion;
}

TInputMode PuzzleGame::RetryKey(std::uint8_t key) {
  if (key == 'Y' || key == 'y') {
    screen_.ClearScreen();
    return StartGame();
  }
  if (key == 'N' || key == 'n') return show_game_end_();
  return imRetryQuestion;
}
