// uzu15 in a web page: the 15 puzzle on an imaginary early-1980s 8-bit
// microcomputer, drawn on a canvas.
#include "console/main_window.h"
#include "frontends/web/web_platform.h"

int main() {
  platform::WebPlatform platform;
  {
    TForm1 form(platform);
    platform.Run(form.Window());
  }
  platform.SwitchOff();
  return 0;
}
