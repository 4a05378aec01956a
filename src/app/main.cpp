// uzu15: the 15 puzzle on an imaginary early-1980s 8-bit microcomputer.
#include <clocale>
#include <cstdio>

#include "console/form1.h"
#include "platform/sdl_platform.h"

int main() {
  // Dates and times follow the user's locale.
  std::setlocale(LC_ALL, "");
  platform::SdlPlatform platform;
  if (!platform.Ready()) {
    std::fprintf(stderr, "uzu15: cannot open the display\n");
    return 1;
  }
  TForm1 form(platform);
  platform.Run(form.Window());
  return 0;
}
