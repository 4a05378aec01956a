// The icons drawn at build time (tools/icon_gen.cpp), read back from the
// files that get installed: each PNG at its size and not blank, the designs
// drawn with the Kanji ROM's own characters, the larger sizes whole-number
// blow-ups of a design, and the SVG and the Windows icon made of the same
// dots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>

#include "platform/kanji_rom.h"
#include "platform/surface.h"
#include "support/png_image.h"

namespace {

using platform::Rgb;
using platform::Surface;

constexpr Rgb kBlack = platform::MakeRgb(0, 0, 0);
constexpr Rgb kCyan = platform::MakeRgb(0, 255, 255);

std::string IconPath(const std::string& name) { return std::string(UZU15_ICON_DIR) + "/" + name; }

Surface LoadIcon(int size) {
  std::optional<Surface> icon = test_support::ReadPng(IconPath(std::to_string(size) + ".png"));
  if (!icon) ADD_FAILURE() << "cannot read the " << size << " px icon";
  return icon ? *icon : Surface(0, 0);
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(IconTest, EverySizeIsSquareAndShowsSomething) {
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(size);
    const Surface icon = LoadIcon(size);
    ASSERT_EQ(icon.Width(), size);
    ASSERT_EQ(icon.Height(), size);
    int lit = 0;
    for (int i = 0; i < size * size; ++i) lit += icon.Pixels()[i] != kBlack;
    EXPECT_GT(lit, 0) << "all black";
    EXPECT_LT(lit, size * size) << "no black at all";
  }
}

// The cyan dots of a design are exactly "15" as the text screen prints it:
// two 8 x 16 characters of the ROM side by side, somewhere in the tile.
TEST(IconTest, DesignsShowFifteenInTheRomCharacters) {
  const std::uint16_t* one = platform::HalfWidthGlyph('1');
  const std::uint16_t* five = platform::HalfWidthGlyph('5');
  ASSERT_NE(one, nullptr);
  ASSERT_NE(five, nullptr);
  auto number_dot = [&](int x, int y) {  // in the 16 x 16 box of "15"
    if (x < 0 || x >= 16 || y < 0 || y >= platform::kGlyphHeight) return false;
    const std::uint16_t row = (x < 8 ? one : five)[y];
    return (row & (1u << (7 - x % 8))) != 0;
  };
  for (int size : {16, 24, 32}) {
    SCOPED_TRACE(size);
    const Surface design = LoadIcon(size);
    ASSERT_EQ(design.Width(), size);
    bool found = false;
    for (int oy = -platform::kGlyphHeight; oy <= size && !found; ++oy) {
      for (int ox = -16; ox <= size && !found; ++ox) {
        bool same = true;
        for (int y = 0; y < size && same; ++y) {
          for (int x = 0; x < size && same; ++x) {
            same = (design.Pixel(x, y) == kCyan) == number_dot(x - ox, y - oy);
          }
        }
        found = same;
      }
    }
    EXPECT_TRUE(found) << "the cyan dots are not \"15\" from the Kanji ROM";
  }
}

TEST(IconTest, LargerSizesRepeatEachDotOfTheirDesign) {
  struct Case {
    int size, design;
  };
  for (const Case& c : {Case{48, 24}, Case{64, 32}, Case{128, 32}, Case{256, 32}}) {
    SCOPED_TRACE(c.size);
    const Surface icon = LoadIcon(c.size);
    const Surface design = LoadIcon(c.design);
    ASSERT_EQ(icon.Width(), c.size);
    ASSERT_EQ(design.Width(), c.design);
    const int factor = c.size / c.design;
    int wrong = 0;
    for (int y = 0; y < c.size; ++y) {
      for (int x = 0; x < c.size; ++x) wrong += icon.Pixel(x, y) != design.Pixel(x / factor, y / factor);
    }
    EXPECT_EQ(wrong, 0) << "pixels that are not their design's dot blown up " << factor << " times";
  }
}

// The SVG, painted rectangle by rectangle onto a grid of one cell per unit,
// gives the 32-dot design back.
TEST(IconTest, ScalableIconIsTheLargestDesignsDots) {
  const std::string svg = ReadBytes(IconPath("icon.svg"));
  ASSERT_FALSE(svg.empty());
  EXPECT_NE(svg.find("shape-rendering=\"crispEdges\""), std::string::npos);
  EXPECT_NE(svg.find("viewBox=\"0 0 32 32\""), std::string::npos);
  const Surface design = LoadIcon(32);
  ASSERT_EQ(design.Width(), 32);

  Surface painted(32, 32);
  painted.FillRect(0, 0, 32, 32, platform::MakeRgb(1, 2, 3));  // no colour of the icon
  const std::regex rect(
      R"re(<rect x="(\d+)" y="(\d+)" width="(\d+)" height="(\d+)" fill="#([0-9a-f]{6})"/>)re");
  int rects = 0;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), rect); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    const int x = std::stoi(m[1]), y = std::stoi(m[2]);
    painted.FillRect(x, y, x + std::stoi(m[3]), y + std::stoi(m[4]), Rgb(std::stoul(m[5], nullptr, 16)));
    ++rects;
  }
  EXPECT_EQ(rects, int(std::count(svg.begin(), svg.end(), '<')) - 3)
      << "every element but the declaration, <svg> and </svg> is a <rect> of the expected form";
  int wrong = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) wrong += painted.Pixel(x, y) != design.Pixel(x, y);
  }
  EXPECT_EQ(wrong, 0);
}

// The Windows icon holds the 16, 32, 48 and 256 px PNGs themselves, its
// directory giving each one's size (256 written as 0) and place.
TEST(IconTest, WindowsIconHoldsThePngsOfItsSizes) {
  const std::string ico = ReadBytes(IconPath("icon.ico"));
  ASSERT_GE(ico.size(), 6u);
  auto u16 = [&](std::size_t at) { return unsigned(std::uint8_t(ico[at])) | unsigned(std::uint8_t(ico[at + 1])) << 8; };
  auto u32 = [&](std::size_t at) { return std::size_t(u16(at)) | std::size_t(u16(at + 2)) << 16; };
  EXPECT_EQ(u16(0), 0u);
  EXPECT_EQ(u16(2), 1u) << "type: icon";
  const int sizes[] = {16, 32, 48, 256};
  ASSERT_EQ(u16(4), std::size(sizes));
  ASSERT_GE(ico.size(), 6 + 16 * std::size(sizes));
  for (std::size_t i = 0; i < std::size(sizes); ++i) {
    SCOPED_TRACE(sizes[i]);
    const std::size_t entry = 6 + 16 * i;
    EXPECT_EQ(std::uint8_t(ico[entry]), sizes[i] % 256);
    EXPECT_EQ(std::uint8_t(ico[entry + 1]), sizes[i] % 256);
    const std::size_t length = u32(entry + 8), offset = u32(entry + 12);
    ASSERT_LE(offset + length, ico.size());
    EXPECT_EQ(ico.substr(offset, length), ReadBytes(IconPath(std::to_string(sizes[i]) + ".png")));
  }
}

}  // namespace
