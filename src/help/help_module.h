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

  // The open help window; null while none is open.
  TForm2* Form2() const { return form2_.get(); }

  // The help screen. Each window lends it its image; its Col and Row stay.
  TTextScreen Screen;

  // The pointer position last reported over a help image, in its pixels: it
  // outlives the window it was reported on.
  void RememberPointer(std::int32_t x, std::int32_t y) {
    last_mouse_x_ = x;
    last_mouse_y_ = y;
  }
  std::int32_t LastMouseX() const { return last_mouse_x_; }
  std::int32_t LastMouseY() const { return last_mouse_y_; }

 private:
  platform::Platform& platform_;
  std::unique_ptr<TForm2> form2_;
  std::int32_t last_mouse_x_ = 0;
  std::int32_t last_mouse_y_ = 0;
};
