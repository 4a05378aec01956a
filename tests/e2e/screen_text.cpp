// Reads rows of a screenshot of the main window back as text, the way the
// unit tests read the in-memory screen: each cell's dots matched against the
// program's Kanji ROM, so the expected text can be written as text.
//   screen_text SCREENSHOT.png ROW...   -> one line of UTF-8 per row
// A cell that matches no glyph reads as U+FFFD.
#include <cstdio>
#include <cstdlib>

#include "support/png_image.h"
#include "support/program.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: screen_text SCREENSHOT.png ROW...\n");
    return 2;
  }
  const auto image = test_support::ReadPng(argv[1]);
  if (!image) {
    std::fprintf(stderr, "screen_text: cannot read %s\n", argv[1]);
    return 1;
  }
  for (int i = 2; i < argc; ++i) std::printf("%s\n", test_support::RowText(*image, std::atoi(argv[i])).c_str());
  return 0;
}
