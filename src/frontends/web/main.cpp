// uzu15 in a web page: the 15 puzzle on an imaginary early-1980s 8-bit
// microcomputer, drawn on a canvas.
#include "console/main_window.h"
#include "frontends/web/web_platform.h"

int main() {
  platform::WebPort port;
  try {
    platform::Desk desk(port, {});
    TForm1 form(desk);
    desk.Run(form.Window());
  } catch (const platform::WindowFailure& failure) {
    port.Failed(failure.what());
    return 1;
  }
  port.SwitchOff();
  return 0;
}
