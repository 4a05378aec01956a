// uzu15 on Linux: the 15 puzzle on an imaginary early-1980s 8-bit
// microcomputer, in an SDL2 window.
#include <clocale>
#include <cstdio>
#include <string>

#include "app/options.h"
#include "app/play.h"
#include "console/main_window.h"
#include "frontends/sdl/sdl_platform.h"

int main(int argc, char** argv) {
  const CommandLine line = ParseCommandLine(argc, argv);
  if (line.action != CommandLine::Action::kPlay) {
    const Answer answer = AnswerTo(line, true);
    std::fputs(answer.text.c_str(), answer.outlet == Answer::Outlet::kStandardError ? stderr : stdout);
    return answer.exit_status;
  }
  // Dates and times follow the user's locale.
  std::setlocale(LC_ALL, "");
  platform::SdlPort port;
  if (!port.Ready()) {
    std::fprintf(stderr, "uzu15: cannot open the display\n");
    return 1;
  }
  return PlayOnDesk(
      port, line.display, {TForm1::kWidth, TForm1::kHeight},
      [](platform::Desk& desk) {
        TForm1 form(desk);
        desk.Run(form.Window());
      },
      [](const std::string& text) { std::fputs(text.c_str(), stderr); });
}
