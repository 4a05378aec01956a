// The program's command line, the same for every desktop entry. It is read
// before any window system starts, so --help and --version work anywhere.
#pragma once

#include <string>

#include "platform/platform.h"

struct CommandLine {
  enum class Action { kPlay, kHelp, kVersion, kError };
  Action action = Action::kPlay;
  platform::DisplayOptions display;
  std::string error;  // for kError: one line, without the program's name
};

CommandLine ParseCommandLine(int argc, const char* const* argv);

// What --help prints, and what --version prints.
std::string UsageText();
std::string VersionText();

// Exit status for a command line that cannot be used.
constexpr int kUsageExitStatus = 2;
