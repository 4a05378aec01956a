// The help window: a borderless window whose bevelled panel (Panel1) frames
// one image (Image1) holding the help screen. It lists the commands each
// time it is shown and closes on a click in its "OK" box or on its "×" mark.
// Everything it remembers belongs to the help module, so that it outlives
// the window.
#pragma once

#include <memory>

#include "platform/platform.h"

class HelpModule;

class TForm2 : public platform::WindowEvents {
 public:
  static constexpr int kWidth = 376;
  static constexpr int kHeight = 208;
  // Image1 fills Panel1 inside its two 1-pixel bevels.
  static constexpr int kImageLeft = 2;
  static constexpr int kImageTop = 2;
  static constexpr int kImageWidth = 372;
  static constexpr int kImageHeight = 204;

  // Opens the window; it shows when the platform shows it modally.
  TForm2(platform::Platform& platform, HelpModule& unit);

  platform::Window& Window() { return *window_; }

  void FormActivate();
  void Image1MouseMove(int x, int y);
  void Image1Click();

  void OnActivate() override { FormActivate(); }
  void OnMouseMove(int x, int y) override { Image1MouseMove(x, y); }
  void OnClick() override { Image1Click(); }

 private:
  void DrawHelp();

  HelpModule& unit_;
  std::unique_ptr<platform::Window> window_;
};
