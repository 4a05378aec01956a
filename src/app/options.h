// The program's command line, the same for every desktop entry. It is read
// before any window system starts, so --help and --version work anywhere.
#pragma once

#include <string>

#include "platform/platform.h"
#include "platform/window_scaling.h"

struct CommandLine {
  enum class Action { kPlay, kHelp, kVersion, kError };
  Action action = Action::kPlay;
  platform::DisplayOptions display;
  std::string error;  // for kError: one line, without the program's name
};

// Windows programs also take "/?" for help.
enum class OptionStyle { kPosix, kWindows };

CommandLine ParseCommandLine(int argc, const char* const* argv, OptionStyle style = OptionStyle::kPosix);

// What --help prints, and what --version prints.
std::string UsageText();
std::string VersionText();

// Exit status for a command line that cannot be used.
constexpr int kUsageExitStatus = 2;

// What the program answers to a command line that does not play (help,
// version or an error), and where:
// on the standard output or error, or, for a program whose text would reach
// no one (a Windows program started from Explorer or a shortcut has no
// console), in a message box.
struct Answer {
  enum class Outlet { kStandardOutput, kStandardError, kMessageBox };
  Outlet outlet = Outlet::kStandardOutput;
  std::string text;
  int exit_status = 0;
};
Answer AnswerTo(const CommandLine& line, bool console);

// The display options to open the windows with, on a display whose usable
// area (outside panels and docks) is `usable`: a scale asked for that would
// not let a window of `client` pixels fit is lowered to the largest that
// does, and `note` says so in one line. An area of no size is taken as
// unknown and lowers nothing.
struct FittedDisplay {
  platform::DisplayOptions display;
  std::string note;  // empty unless the scale was lowered
};
FittedDisplay FitToUsableArea(const platform::DisplayOptions& asked, platform::Size client, platform::Size usable);
