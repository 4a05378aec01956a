/*
 * Starts a program on the headless platform and reads its screen back from pixels. RowText turns
 * each cell into a bit pattern, looks it up in an index of the ROM's glyphs, built on first use
 * for each width, and gathers the Shift-JIS codes for conversion to UTF-8. The constructor runs
 * the platform once, so a test can send keys straight away.
 */
#include "support/program.h"

#include <array>
#include <clocale>
#include <map>

#include "platform/kanji_rom.h"
#include "support/cp932_text.h"

namespace test_support {
namespace {

using Dots = std::array<std::uint16_t, 16>;

// The leftmost dot takes the highest of the width bits: x = 0 sets 0x80 in a cell 8 wide, 0x8000
// in one 16 wide. Dots beyond the image count as dark.
Dots CellDots(const platform::Surface& image, int x0, int y0, int width) {
  Dots dots{};
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < width; ++x) {
      const int px = x0 + x, py = y0 + y;
      const bool lit = px >= 0 && py >= 0 && px < image.Width() && py < image.Height() &&
                       image.Pixel(px, py) != 0;
      if (lit) dots[y] |= std::uint16_t(1u << (width - 1 - x));
    }
  }
  return dots;
}

template <int kWidth>
const std::map<Dots, std::string>& GlyphIndex() {
  static const std::map<Dots, std::string> index = [] {
    std::map<Dots, std::string> m;
    const auto add = [&m](const std::uint16_t* rows, std::string code) {
      if (!rows) return;
      Dots d;
      std::copy(rows, rows + 16, d.begin());
      m.emplace(d, std::move(code));  // the first code with a glyph wins
    };
    if constexpr (kWidth == 8) {
      for (int b = 0x20; b <= 0xDF; ++b) add(platform::HalfWidthGlyph(b), std::string(1, char(b)));
    } else {
      for (int lead = 0x81; lead <= 0xEF; ++lead) {
        if (!platform::IsLeadByte(lead)) continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
          add(platform::FullWidthGlyph(lead, trail), std::string{char(lead), char(trail)});
        }
      }
    }
    return m;
  }();
  return index;
}

}  // namespace

Program::Program(const platform::DisplayOptions& display, platform::Language language) : platform(display) {
  std::setlocale(LC_ALL, "C");
  platform.SpeakIn(language);
  // Shows the main window; keys reach only a window that is shown.
  platform.Run(form.Window());
}

std::string RowText(const platform::Surface& image, int row) {
  std::string utf8;
  std::string pending;  // Shift-JIS bytes not yet converted
  const auto flush = [&] {
    utf8 += Utf8FromCp932(pending);
    pending.clear();
  };
  const int y = row * 16;
  for (int col = 0; col * 8 + 4 < image.Width();) {
    const int x = col * 8 + 4;
    const auto& half = GlyphIndex<8>();
    // Half width goes first; 16 dots are tried only where the left 8 match no half-width glyph.
    if (auto it = half.find(CellDots(image, x, y, 8)); it != half.end()) {
      pending += it->second;
      col += 1;
      continue;
    }
    const auto& full = GlyphIndex<16>();
    if (auto it = full.find(CellDots(image, x, y, 16)); it != full.end()) {
      pending += it->second;
      col += 2;
      continue;
    }
    // U+FFFD is added as UTF-8, so the codes before it are converted first to keep the order.
    flush();
    utf8 += "\uFFFD";
    col += 1;
  }
  flush();
  while (!utf8.empty() && utf8.back() == ' ') utf8.pop_back();
  return utf8;
}

// Searches 8 dots across, so the right half of a full-width glyph belongs to col + 1.
platform::Rgb CellColour(const platform::Surface& image, int col, int row) {
  for (int y = row * 16; y < row * 16 + 16 && y < image.Height(); ++y) {
    for (int x = col * 8 + 4; x < col * 8 + 12 && x < image.Width(); ++x) {
      if (image.Pixel(x, y) != 0) return image.Pixel(x, y);
    }
  }
  return 0;
}

}  // namespace test_support
