// The end-to-end tests' reference renderer: draws text cells straight from
// the Kanji ROM, dot by dot, as the unit tests' plain renderer does, so that
// a screenshot of the real program can be compared with what its screen
// must show. It shares nothing with the program's text screen but the ROM.
//
//   draw_cells WIDTH HEIGHT < lines > image.ppm
//
// Each line is "ROW COL RRGGBB TEXT": TEXT in Shift-JIS (code page 932),
// drawn from cell (COL, ROW) in that colour on a black image; a cell's
// top-left is pixel (4 + 8 COL, 16 ROW). The image goes to stdout as a
// binary PPM.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "platform/kanji_rom.h"

namespace {

[[noreturn]] void Fail(const std::string& why) {
  std::cerr << "draw_cells: " << why << "\n";
  std::exit(2);
}

struct Image {
  int width, height;
  std::vector<std::uint32_t> rgb;

  void Dots(int x0, int y0, const std::uint16_t* rows, int width, std::uint32_t colour) {
    for (int y = 0; y < platform::kGlyphHeight; ++y) {
      for (int x = 0; x < width; ++x) {
        const int px = x0 + x, py = y0 + y;
        if (px >= this->width || py >= height) continue;
        if (rows[y] & (1u << (width - 1 - x))) rgb[std::size_t(py) * this->width + px] = colour;
      }
    }
  }
};

void DrawText(Image& image, int row, int col, std::uint32_t colour, const std::string& sjis) {
  for (std::size_t i = 0; i < sjis.size();) {
    const auto b0 = static_cast<std::uint8_t>(sjis[i]);
    const int x = 4 + 8 * col, y = 16 * row;
    if (platform::IsLeadByte(b0) && i + 1 < sjis.size()) {
      const auto b1 = static_cast<std::uint8_t>(sjis[i + 1]);
      const std::uint16_t* glyph = platform::FullWidthGlyph(b0, b1);
      if (!glyph) Fail("no glyph for the pair " + std::to_string(b0) + " " + std::to_string(b1));
      image.Dots(x, y, glyph, 16, colour);
      i += 2, col += 2;
    } else {
      const std::uint16_t* glyph = platform::HalfWidthGlyph(b0);
      if (!glyph) Fail("no glyph for the byte " + std::to_string(b0));
      image.Dots(x, y, glyph, 8, colour);
      i += 1, col += 1;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) Fail("usage: draw_cells WIDTH HEIGHT < lines > image.ppm");
  Image image{std::atoi(argv[1]), std::atoi(argv[2]), {}};
  if (image.width <= 0 || image.height <= 0) Fail("bad size");
  image.rgb.assign(std::size_t(image.width) * image.height, 0);

  std::string line;
  while (std::getline(std::cin, line)) {
    int row, col, used = 0;
    unsigned colour;
    // One space ends the colour; the text may begin with blanks of its own.
    if (std::sscanf(line.c_str(), "%d %d %6x%n", &row, &col, &colour, &used) != 3 ||
        (line.size() > std::size_t(used) && line[std::size_t(used)] != ' ')) {
      Fail("cannot read the line '" + line + "'");
    }
    DrawText(image, row, col, colour, line.size() > std::size_t(used) ? line.substr(std::size_t(used) + 1) : "");
  }

  std::printf("P6\n%d %d\n255\n", image.width, image.height);
  for (std::uint32_t p : image.rgb) {
    const unsigned char bytes[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                    static_cast<unsigned char>(p)};
    std::fwrite(bytes, 1, 3, stdout);
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
