// The puzzle played on the main screen: the announcement, the framed board,
// the move prompt, completion with the time taken, giving up and the question
// whether to play again.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "console/input_mode.h"
#include "console/line_editor.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "puzzle/puzzle_board.h"
#include "screen/text_screen.h"

class PuzzleGame {
 public:
  PuzzleGame(TTextScreen& screen, LineEditor& editor, TInputMode& mode, platform::Random& random,
             platform::Clock& clock, std::function<void()> show_game_end)
      : screen_(screen),
        editor_(editor),
        mode_(mode),
        random_(random),
        clock_(clock),
        show_game_end_(std::move(show_game_end)) {}

  // Deals a new game and announces it; the clock runs from here, not from
  // the key that shows the board.
  void StartGame();
  void ReadyKey(std::uint8_t key);
  void MoveEntryKey(std::uint8_t key);
  void RetryKey(std::uint8_t key);

  TPuzzleBoard Board;
  // Readings of the monotonic clock, in nanoseconds: when the current game
  // was dealt and when it was completed. A time of day would make a game
  // across midnight, or across a change of the system clock, come out wrong.
  std::int64_t StartTime = 0;
  std::int64_t EndTime = 0;

 private:
  void ShowMovePrompt();
  void DrawBoard();
  void ApplyEntry();
  void ShowCompletion();
  void GiveUp();
  static std::string PadLeft(std::size_t width, std::int32_t n);

  TTextScreen& screen_;
  LineEditor& editor_;
  TInputMode& mode_;
  platform::Random& random_;
  platform::Clock& clock_;
  std::function<void()> show_game_end_;
};
