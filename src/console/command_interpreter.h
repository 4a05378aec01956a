// The mock BASIC's "OK" prompt: typing a command and carrying it out.
#pragma once

#include <cstdint>
#include <string_view>

#include "help/help_module.h"
#include "input/input_mode.h"
#include "input/line_editor.h"
#include "platform/platform.h"
#include "puzzle/puzzle_game.h"
#include "screen/text_screen.h"

class CommandInterpreter {
 public:
  CommandInterpreter(TTextScreen& screen, LineEditor& editor, PuzzleGame& game, HelpModule& help,
                     platform::Window& main_window)
      : screen_(screen), editor_(editor), game_(game), help_(help), main_window_(main_window) {}

  // A key at the prompt; returns the mode for the next key.
  [[nodiscard]] TInputMode CommandEntryKey(std::uint8_t key);

 private:
  // Carries out the entered line: an empty line only moves down, a line that
  // names no command is a syntax error.
  TInputMode RunCommand();
  // The commands. Each returns the mode for the next key.
  TInputMode Run();
  TInputMode Cls();
  TInputMode Help();
  TInputMode Off();
  TInputMode Files();
  // A line of reply on the next row, then "OK" below it.
  TInputMode Reply(std::string_view text);

  TTextScreen& screen_;
  LineEditor& editor_;
  PuzzleGame& game_;
  HelpModule& help_;
  platform::Window& main_window_;
};
