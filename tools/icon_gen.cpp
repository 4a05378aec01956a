// Draws the program's icon with its own Kanji ROM and writes every file the
// desktop wants: hicolor PNGs, a scalable SVG of the same dots, and a Windows
// .ico.
//
//   icon_gen <out_dir>
//
// writes <out_dir>/<N>.png for every size in kSizes, <out_dir>/icon.svg and
// <out_dir>/icon.ico.
//
// The motif is one tile of the game's board as the game draws it: black, a
// one-dot magenta frame, and "15" in cyan in the 8 x 16 characters of the
// ROM. It is drawn dot for dot at three design sizes, 16, 24 and 32; every
// other size is the largest design that divides it, each dot repeated
// (nearest neighbour), so no size is ever smoothed or resampled by a
// fraction. 24 is 1.5 x 16: stretching by one and a half would double every
// other dot row and column and mangle the characters, so 24 has a drawing of
// its own (the same characters with more black around them). The designs
// differ only in the space around "15", so every size shows the same tile.

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/kanji_rom.h"
#include "platform/surface.h"

namespace {

using platform::Rgb;
using platform::Surface;

// The colours the game draws its board in.
constexpr Rgb kBlack = platform::MakeRgb(0, 0, 0);
constexpr Rgb kFrame = platform::MakeRgb(255, 0, 255);
constexpr Rgb kNumber = platform::MakeRgb(0, 255, 255);

constexpr int kDesigns[] = {16, 24, 32};
constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256};
// The sizes the Windows icon carries.
constexpr int kIcoSizes[] = {16, 32, 48, 256};
constexpr int kCellWidth = 8;
constexpr char kNumberText[] = "15";

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "icon_gen: %s\n", message.c_str());
  std::exit(1);
}

// The rectangle of lit dots in the number, as the text screen would print it
// (one 8-dot cell per character, from x = 0, y = 0).
platform::Rect NumberInk() {
  platform::Rect ink{1 << 20, 1 << 20, -1, -1};
  for (int i = 0; kNumberText[i] != 0; ++i) {
    const std::uint16_t* rows = platform::HalfWidthGlyph(std::uint8_t(kNumberText[i]));
    if (rows == nullptr) Fail(std::string("the Kanji ROM has no glyph for '") + kNumberText[i] + "'");
    for (int y = 0; y < platform::kGlyphHeight; ++y) {
      for (int x = 0; x < kCellWidth; ++x) {
        if (!(rows[y] & (1u << (kCellWidth - 1 - x)))) continue;
        const int px = i * kCellWidth + x;
        ink = {std::min(ink.x0, px), std::min(ink.y0, y), std::max(ink.x1, px + 1),
               std::max(ink.y1, y + 1)};
      }
    }
  }
  if (ink.Empty()) Fail("the number has no lit dots");
  return ink;
}

// The tile at one design size, its number's dots centred inside the frame
// (any odd dot of slack goes right and down, as the text screen's cells lean).
Surface DrawDesign(int size) {
  Surface tile(size, size);
  tile.FillRect(0, 0, size, size, kBlack);
  tile.FillRect(0, 0, size, 1, kFrame);
  tile.FillRect(0, size - 1, size, size, kFrame);
  tile.FillRect(0, 0, 1, size, kFrame);
  tile.FillRect(size - 1, 0, size, size, kFrame);

  const platform::Rect ink = NumberInk();
  const int ink_w = ink.x1 - ink.x0, ink_h = ink.y1 - ink.y0;
  const int inside = size - 2;
  if (ink_w > inside || ink_h > inside) {
    Fail("\"15\" (" + std::to_string(ink_w) + " x " + std::to_string(ink_h) +
         " dots) does not fit inside the frame of the " + std::to_string(size) + "-dot design");
  }
  const int left = 1 + (inside - ink_w + 1) / 2 - ink.x0;
  const int top = 1 + (inside - ink_h + 1) / 2 - ink.y0;
  for (int i = 0; kNumberText[i] != 0; ++i) {
    tile.DrawDots(left + i * kCellWidth, top, platform::HalfWidthGlyph(std::uint8_t(kNumberText[i])),
                  kCellWidth, platform::kGlyphHeight, kNumber);
  }
  return tile;
}

// Every dot of `design` as a factor x factor block.
Surface Upscale(const Surface& design, int factor) {
  Surface out(design.Width() * factor, design.Height() * factor);
  for (int y = 0; y < out.Height(); ++y) {
    for (int x = 0; x < out.Width(); ++x) {
      out.Pixels()[std::size_t(y) * out.Width() + x] = design.Pixel(x / factor, y / factor);
    }
  }
  return out;
}

// The largest design that divides `size`.
int DesignFor(int size) {
  int chosen = 0;
  for (int design : kDesigns) {
    if (size % design == 0) chosen = design;
  }
  if (chosen == 0) Fail("no design divides " + std::to_string(size));
  return chosen;
}

std::vector<unsigned char> EncodePng(const Surface& surface) {
  std::vector<unsigned char> rgb(std::size_t(surface.Width()) * surface.Height() * 3);
  for (int y = 0; y < surface.Height(); ++y) {
    for (int x = 0; x < surface.Width(); ++x) {
      const Rgb p = surface.Pixel(x, y);
      unsigned char* out = &rgb[(std::size_t(y) * surface.Width() + x) * 3];
      out[0] = p >> 16, out[1] = p >> 8, out[2] = p;
    }
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = surface.Width();
  image.height = surface.Height();
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  if (!png_image_write_get_memory_size(image, size, 0, rgb.data(), 0, nullptr)) {
    Fail(std::string("cannot encode a PNG: ") + image.message);
  }
  std::vector<unsigned char> png(size);
  if (!png_image_write_to_memory(&image, png.data(), &size, 0, rgb.data(), 0, nullptr)) {
    Fail(std::string("cannot encode a PNG: ") + image.message);
  }
  png.resize(size);
  return png;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  if (!out.flush()) Fail("cannot write " + path);
}

std::string Bytes(const std::vector<unsigned char>& data) { return {data.begin(), data.end()}; }

std::string HexColour(Rgb colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", unsigned(colour));
  return text;
}

// The design as one <rect> per run of same-coloured dots in a row, on a
// black square, in a view box of one unit per dot.
std::string Svg(const Surface& design) {
  const std::string w = std::to_string(design.Width()), h = std::to_string(design.Height());
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
                    "\" viewBox=\"0 0 " + w + " " + h + "\" shape-rendering=\"crispEdges\">\n"
                    "<rect x=\"0\" y=\"0\" width=\"" + w + "\" height=\"" + h + "\" fill=\"" +
                    HexColour(kBlack) + "\"/>\n";
  for (int y = 0; y < design.Height(); ++y) {
    for (int x = 0; x < design.Width();) {
      const Rgb colour = design.Pixel(x, y);
      int end = x + 1;
      while (end < design.Width() && design.Pixel(end, y) == colour) ++end;
      if (colour != kBlack) {
        svg += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" +
               std::to_string(end - x) + "\" height=\"1\" fill=\"" + HexColour(colour) + "\"/>\n";
      }
      x = end;
    }
  }
  return svg + "</svg>\n";
}

void PutLe16(std::string& out, unsigned value) {
  out += char(value & 0xFF);
  out += char((value >> 8) & 0xFF);
}
void PutLe32(std::string& out, unsigned long value) {
  PutLe16(out, value & 0xFFFF);
  PutLe16(out, (value >> 16) & 0xFFFF);
}

// A Windows icon whose every image is a PNG (read by Windows since Vista).
// A width or height of 256 is written as 0, as the format asks.
std::string Ico(const std::vector<std::vector<unsigned char>>& pngs, const std::vector<int>& sizes) {
  std::string out;
  PutLe16(out, 0);  // reserved
  PutLe16(out, 1);  // an icon, not a cursor
  PutLe16(out, unsigned(pngs.size()));
  unsigned long offset = 6 + 16 * pngs.size();
  for (std::size_t i = 0; i < pngs.size(); ++i) {
    const unsigned side = sizes[i] >= 256 ? 0 : unsigned(sizes[i]);
    out += char(side);
    out += char(side);
    out += char(0);     // no palette
    out += char(0);     // reserved
    PutLe16(out, 1);    // colour planes
    PutLe16(out, 24);   // bits per pixel
    PutLe32(out, pngs[i].size());
    PutLe32(out, offset);
    offset += pngs[i].size();
  }
  for (const auto& png : pngs) out += Bytes(png);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) Fail("usage: icon_gen <out_dir>");
  const std::string dir = argv[1];

  std::vector<Surface> designs;
  for (int size : kDesigns) designs.push_back(DrawDesign(size));
  auto design_of = [&](int size) -> const Surface& {
    const int design = DesignFor(size);
    for (const Surface& d : designs) {
      if (d.Width() == design) return d;
    }
    Fail("no design of " + std::to_string(design));
  };

  std::vector<std::vector<unsigned char>> ico_pngs;
  std::vector<int> ico_sizes;
  for (int size : kSizes) {
    const Surface& design = design_of(size);
    const std::vector<unsigned char> png = EncodePng(Upscale(design, size / design.Width()));
    WriteFile(dir + "/" + std::to_string(size) + ".png", Bytes(png));
    for (int ico_size : kIcoSizes) {
      if (ico_size == size) {
        ico_pngs.push_back(png);
        ico_sizes.push_back(size);
      }
    }
  }
  if (ico_sizes.size() != std::size(kIcoSizes)) Fail("a size of the Windows icon is not drawn");
  WriteFile(dir + "/icon.ico", Ico(ico_pngs, ico_sizes));
  // The scalable icon is the largest design, the most room around the number.
  WriteFile(dir + "/icon.svg", Svg(designs.back()));
  return 0;
}
