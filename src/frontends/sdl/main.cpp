// uzu15 on Linux: the 15 puzzle on an imaginary early-1980s 8-bit
// microcomputer, in an SDL2 window.
#include <clocale>
#include <cstdio>

#include "app/options.h"
#include "console/main_window.h"
#include "frontends/sdl/sdl_platform.h"

int main(int argc, char** argv) {
  const CommandLine line = ParseCommandLine(argc, argv);
  switch (line.action) {
    case CommandLine::Action::kHelp:
      std::fputs(UsageText().c_str(), stdout);
      return 0;
    case CommandLine::Action::kVersion:
      std::fputs(VersionText().c_str(), stdout);
      return 0;
    case CommandLine::Action::kError:
      std::fprintf(stderr, "uzu15: %s\n", line.error.c_str());
      return kUsageExitStatus;
    case CommandLine::Action::kPlay:
      break;
  }
  // Dates and times follow the user's locale.
  std::setlocale(LC_ALL, "");
  platform::SdlPort port;
  if (!port.Ready()) {
    std::fprintf(stderr, "uzu15: cannot open the display\n");
    return 1;
  }
  try {
    platform::Desk desk(port, line.display);
    TForm1 form(desk);
    desk.Run(form.Window());
  } catch (const platform::WindowFailure& failure) {
    std::fprintf(stderr, "uzu15: %s\n", failure.what());
    return 1;
  }
  return 0;
}
