// The help module: what it remembers for the whole run, beyond each help
// window, and ShowHelp, which opens a new TForm2 each time and waits for it.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/platform.h"
#include "screen/text_screen.h"

class TForm2;

class HelpModule {
 public:
  explicit HelpModule(platform::Platform& platform);
  ~HelpModule();
  HelpModule(const HelpModule&) = delete;
  HelpModule& operator=(const HelpModule&) = delete;

  // Shows "OK" on the main screen, then the help window until it is closed;
  // the window is released before this returns.
  void ShowHelp(TTextScreen& main_screen);

  // The open help window; empty while none is open.
  std::unique_ptr<TForm2> Form2;
  // The help screen. Each window lends it its image; its Col and Row stay.
  TTextScreen Screen;
  // The pointer position last reported over the help image, in its pixels.
  std::int32_t LastMouseX = 0;
  std::int32_t LastMouseY = 0;

 private:
  platform::Platform& platform_;
};
