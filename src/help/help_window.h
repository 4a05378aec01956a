// The help window: a small modal window listing the commands, closed by a
// click on its "OK" box or its "x" mark. What it remembers lasts the whole
// run, beyond each window.
#pragma once

#include "platform/platform.h"
#include "screen/text_screen.h"

class HelpWindow {
 public:
  explicit HelpWindow(platform::Platform& platform) : platform_(platform) {}

  // Shows "OK" on the main screen, then the help window until it is closed.
  void ShowHelp(TTextScreen& main_screen);

 private:
  platform::Platform& platform_;
};
