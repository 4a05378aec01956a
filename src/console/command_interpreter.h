// The mock BASIC's "OK" prompt: typing a command and carrying it out.
#pragma once

#include <cstdint>

#include "console/input_mode.h"
#include "console/line_editor.h"
#include "help/help_module.h"
#include "platform/platform.h"
#include "puzzle/puzzle_game.h"
#include "screen/text_screen.h"

class CommandInterpreter {
 public:
  CommandInterpreter(TTextScreen& screen, LineEditor& editor, TInputMode& mode, PuzzleGame& game,
                     HelpModule& help, platform::Window& main_window)
      : screen_(screen), editor_(editor), mode_(mode), game_(game), help_(help), main_window_(main_window) {}

  void CommandEntryKey(std::uint8_t key);
  void RunCommand();

 private:
  TTextScreen& screen_;
  LineEditor& editor_;
  TInputMode& mode_;
  PuzzleGame& game_;
  HelpModule& help_;
  platform::Window& main_window_;
};
