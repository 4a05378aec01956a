/*
 * Feeds keys at the prompt to the line editor and, on Enter, runs the command that the finished
 * line names. Each path returns the input mode for the next key: RUN passes on whatever mode the
 * game gives, and the other paths stay in command entry. The screen, editor, game, help and window
 * are references, so they must outlive the interpreter.
 */
#include "console/command_interpreter.h"

#include <string>
#include <string_view>

TInputMode CommandInterpreter::CommandEntryKey(std::uint8_t key) {
  if (key == platform::kBackspace) {
    editor_.EditBackspace();
  } else if (key == platform::kEnter) {
    // Commit comes first, because RunCommand reads the line back through EnteredLine.
    editor_.EditCommit();
    return RunCommand();
  } else if (key >= 'A' && key <= 'Z') {
    editor_.EditAppend(static_cast<char>(key));
  } else if (key >= 'a' && key <= 'z') {
    // Lower case is folded to capitals to match the command table: 'r' is 114 - 97 + 65 = 82, 'R'.
    // Digits, spaces and other keys fall through and are ignored.
    editor_.EditAppend(static_cast<char>(key - 'a' + 'A'));
  }
  return imCommandEntry;
}

TInputMode CommandInterpreter::RunCommand() {
  // The commands as typed (the prompt takes capitals only) and what each does.
  static constexpr struct {
    std::string_view name;
    TInputMode (CommandInterpreter::*run)();
  } kCommands[] = {
      {"RUN", &CommandInterpreter::Run},     {"CLS", &CommandInterpreter::Cls},
      {"HELP", &CommandInterpreter::Help},   {"OFF", &CommandInterpreter::Off},
      {"FILES", &CommandInterpreter::Files},
  };

  // The cell after the typed line is blanked whatever the line was.
  screen_.Print(" ");
  const std::string& line = editor_.EnteredLine();
  if (line.empty()) {
    screen_.NewLine();
    return imCommandEntry;
  }
  for (const auto& command : kCommands) {
    // The whole line must match, so "RUNX" is a syntax error.
    if (line == command.name) return (this->*command.run)();
  }
  return Reply("Syntax Error");
}

TInputMode CommandInterpreter::Run() { return game_.StartGame(); }

TInputMode CommandInterpreter::Cls() {
  screen_.ClearScreen();
  return imCommandEntry;
}

TInputMode CommandInterpreter::Help() {
  help_.ShowHelp(screen_);
  return imCommandEntry;
}

TInputMode CommandInterpreter::Off() {
  main_window_.Close();
  return imCommandEntry;
}

TInputMode CommandInterpreter::Files() {
  screen_.NewLine();
  screen_.Print("DRIVE A:");
  return Reply("15PUZZLE BAS     1367 byte");
}

TInputMode CommandInterpreter::Reply(std::string_view text) {
  screen_.NewLine();
  screen_.Print(text);
  screen_.NewLine();
  screen_.ShowOk();
  return imCommandEntry;
}
