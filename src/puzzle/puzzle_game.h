// The puzzle played on the main screen: the announcement, the framed board,
// the move prompt, completion with the time taken, giving up and the question
// whether to play again.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "input/input_mode.h"
#include "input/line_editor.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "puzzle/puzzle_board.h"
#include "screen/text_screen.h"

class PuzzleGame {
 public:
  // `show_game_end` shows what follows a refused second game and returns the
  // mode that reads it.
  PuzzleGame(TTextScreen& screen, LineEditor& editor, platform::Random& random, platform::Clock& clock,
             std::function<TInputMode()> show_game_end)
      : screen_(screen),
        editor_(editor),
        random_(random),
        clock_(clock),
        show_game_end_(std::move(show_game_end)) {}

  // Deals a new game and announces it; the clock runs from here, not from
  // the key that shows the board. Returns the mode that waits for that key.
  [[nodiscard]] TInputMode StartGame();
  // The keys of the game's modes; each returns the mode for the next key.
  [[nodiscard]] TInputMode ReadyKey(std::uint8_t key);
  [[nodiscard]] TInputMode MoveEntryKey(std::uint8_t key);
  [[nodiscard]] TInputMode RetryKey(std::uint8_t key);

  // Puts the tiles as `cells` lists them (see TPuzzleBoard::Cells) in place
  // of the dealt ones, and looks up the empty cell: a game taken up at a
  // known position.
  void Arrange(const std::array<std::int32_t, 16>& cells);

  const TPuzzleBoard& Board() const { return board_; }
  // Readings of the monotonic clock, in nanoseconds: when the current game
  // was dealt and when it was completed. A time of day would make a game
  // across midnight, or across a change of the system clock, come out wrong.
  std::int64_t StartTime = 0;
  std::int64_t EndTime = 0;

 private:
  // These leave a prompt on the screen and return the mode that reads it.
  TInputMode ShowMovePrompt();
  TInputMode ApplyEntry();
  TInputMode ShowCompletion();
  TInputMode GiveUp();
  void DrawBoard();
  static std::string PadLeft(std::size_t width, std::int32_t n);

  TTextScreen& screen_;
  LineEditor& editor_;
  platform::Random& random_;
  platform::Clock& clock_;
  std::function<TInputMode()> show_game_end_;
  TPuzzleBoard board_;
};
