// The puzzle played on the main screen: the announcement, the framed board,
// the move prompt, completion with the time taken, giving up and the question
// whether to play again.
#pragma once

#include <cstdint>
#include <functional>

#include "console/input_mode.h"
#include "console/line_editor.h"
#include "platform/platform.h"
#include "platform/random.h"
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

  void StartGame();
  void ReadyKey(std::uint8_t key);
  void MoveEntryKey(std::uint8_t key);
  void RetryKey(std::uint8_t key);

 private:
  TTextScreen& screen_;
  LineEditor& editor_;
  TInputMode& mode_;
  platform::Random& random_;
  platform::Clock& clock_;
  std::function<void()> show_game_end_;
};
