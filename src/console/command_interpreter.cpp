#include "console/command_interpreter.h"

#include <string>

TInputMode CommandInterpreter::CommandEntryKey(std::uint8_t key) {
  if (key == platform::kBackspace) {
    editor_.EditBackspace();
  } else if (key == platform::kEnter) {
    editor_.EditCommit();
    return RunCommand();
  } else if (key >= 'A' && key <= 'Z') {
    editor_.EditAppend(static_cast<char>(key));
  } else if (key >= 'a' && key <= 'z') {
    editor_.EditAppend(static_cast<char>(key - 'a' + 'A'));
  }
  return imCommandEntry;
}

TInputMode CommandInterpreter::RunCommand() {
  // The cell after the typed line is blanked whatever the line was.
  screen_.Print(" ");
  const std::string line = editor_.EnteredLine;
  if (line.empty()) {
    screen_.NewLine();
  } else if (line == "RUN") {
    return game_.StartGame();
  } else if (line == "CLS") {
    screen_.ClearScreen();
  } else if (line == "HELP") {
    help_.ShowHelp(screen_);
  } else if (line == "OFF") {
    main_window_.Close();
  } else if (line == "FILES") {
    screen_.NewLine();
    screen_.Print("DRIVE A:");
    screen_.NewLine();
    screen_.Print("15PUZZLE BAS     1367 byte");
    screen_.NewLine();
    screen_.ShowOk();
  } else {
    screen_.NewLine();
    screen_.Print("Syntax Error");
    screen_.NewLine();
    screen_.ShowOk();
  }
  return imCommandEntry;
}
