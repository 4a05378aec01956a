// uzu15 in a web page: the 15 puzzle on an imaginary early-1980s 8-bit
// microcomputer, drawn on a canvas.
#include "console/main_window.h"
#include "frontends/web/web_platform.h"

int main() {
  platform::WebPort port({TForm1::kWidth, TForm1::kHeight});
  // The module catches no C++ exception: a page that can give no canvas is
  // found out here, before the game is built.
  if (!port.CanOpenWindows()) {
    port.Failed("the page gives no canvas to draw on");
    return 1;
  }
  {
    platform::DisplayOptions display;
    display.crt = port.AsksForCrt();
    if (port.AsksForIntegerScaling()) display.scaling = platform::Scaling::kInteger;
    platform::Desk desk(port, display);
    TForm1 form(desk);
    platform::TextMirror mirror(form.Screen(), form.Help().Screen);
    port.Mirror(mirror);
    desk.Run(form.Window());
  }
  port.SwitchOff();
  return 0;
}
