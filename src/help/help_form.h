// The help window: a borderless window whose bevelled panel (Panel1) frames
// one image (Image1) holding the help screen. It lists the commands each
// time it is shown and closes on a click in its "OK" box or on its "×" mark.
// Everything it remembers belongs to the help module, so that it outlives
// the window.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/platform.h"
#include "screen/text_screen.h"

class HelpModule;

// The help screen's "OK" box: the cell its "OK" is printed from, and the part
// of the help image a click on which closes the window. That part lies a
// little inside the drawn box, whose outer cells do not close the window.
struct HelpOkBox {
  std::int32_t column, row;               // of the "OK", on the help screen
  std::int32_t left, top, right, bottom;  // image pixels; right and bottom excluded
  constexpr bool Contains(std::int32_t x, std::int32_t y) const {
    return left <= x && x < right && top <= y && y < bottom;
  }
};

class TForm2 : public platform::WindowEvents {
 public:
  static constexpr int kWidth = 376;
  static constexpr int kHeight = 208;
  // Image1 fills Panel1 inside its two 1-pixel bevels.
  static constexpr int kImageLeft = 2;
  static constexpr int kImageTop = 2;
  static constexpr int kImageWidth = 372;
  static constexpr int kImageHeight = 204;
  // The frame's height inside, in rows; the note and the "OK" box are placed
  // from it.
  static constexpr std::int32_t kBodyRows = 7;
  // The box stands on the three rows below the frame, its "OK" on the middle
  // one. Everything that places the "OK" (the click, the page's reader) takes
  // it from here.
  static constexpr HelpOkBox kOkBox = {
      .column = 40,
      .row = kBodyRows + 4,
      .left = 298,
      .top = (kBodyRows + 3) * TTextScreen::kRowPitch + 4,
      .right = 364,
      .bottom = (kBodyRows + 3) * TTextScreen::kRowPitch + 35,
  };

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
