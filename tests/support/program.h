// A fresh run of the program on the in-memory platform, in the C locale, with
// a fixed clock and therefore a fixed random seed.
#pragma once

#include <string>

#include "console/main_window.h"
#include "frontends/headless/headless_platform.h"
#include "platform/surface.h"

namespace test_support {

// The screen's colours as they are seen, for checking what a cell shows.
constexpr platform::Rgb kRed = platform::MakeRgb(255, 0, 0);
constexpr platform::Rgb kMagenta = platform::MakeRgb(255, 0, 255);
constexpr platform::Rgb kGreen = platform::MakeRgb(0, 255, 0);
constexpr platform::Rgb kCyan = platform::MakeRgb(0, 255, 255);
constexpr platform::Rgb kYellow = platform::MakeRgb(255, 255, 0);
constexpr platform::Rgb kWhite = platform::MakeRgb(255, 255, 255);

struct Program {
  // What is said of the screen beyond its own text is in `language`,
  // whatever the environment's locale.
  explicit Program(const platform::DisplayOptions& display = {},
                   platform::Language language = platform::Language::kEnglish);

  // Types the keys and handles everything scripted so far.
  void Type(const std::string& keys) {
    platform.Type(keys);
    platform.Pump();
  }
  platform::DeskWindow& MainWindow() { return *platform.Main(); }
  platform::Surface Screenshot() { return platform.Screenshot(MainWindow()); }

  platform::HeadlessPlatform platform;
  TForm1 form{platform};
};

// Reads a row of a text screen back from its pixels, as UTF-8 with trailing
// blanks dropped: each cell's dots are matched against the Kanji ROM. A cell
// whose dots match no glyph reads as U+FFFD.
std::string RowText(const platform::Surface& image, int row);
// The colour of the first lit dot in the cell (col, row); 0 where none is.
platform::Rgb CellColour(const platform::Surface& image, int col, int row);

}  // namespace test_support
