#include "platform/kanji_rom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>

namespace platform {
namespace {

// Glyph cells hang from the top of the text row with the baseline this many
// dots down: capitals stand on the row just above it, descenders go below.
constexpr int kBaseline = 14;

enum class Ink { kNone, kBlank, kInked };

Ink InkOf(const std::uint16_t* glyph) {
  if (glyph == nullptr) return Ink::kNone;
  return std::any_of(glyph, glyph + kGlyphHeight, [](std::uint16_t r) { return r != 0; })
             ? Ink::kInked
             : Ink::kBlank;
}

int BottomRow(const std::uint16_t* glyph) {
  for (int r = kGlyphHeight - 1; r >= 0; --r)
    if (glyph[r]) return r;
  return -1;
}
// Columns counted from the left of a cell `width` dots wide; -1 for a blank row.
int LeftmostColumn(std::uint16_t row, int width) {
  for (int c = 0; c < width; ++c)
    if (row & (1u << (width - 1 - c))) return c;
  return -1;
}
int RightmostColumn(std::uint16_t row, int width) {
  for (int c = width - 1; c >= 0; --c)
    if (row & (1u << (width - 1 - c))) return c;
  return -1;
}

struct HalfCase {
  std::uint8_t byte;
  Ink ink;
};

TEST(KanjiRomTest, HalfWidthLookups) {
  const HalfCase cases[] = {
      {0x41, Ink::kInked},  // 'A'
      {0x20, Ink::kBlank},  // space: a glyph, but no dots
      {0x7E, Ink::kInked},  // last of the Roman half
      {0xA1, Ink::kInked},  // first katakana-half code (ideographic full stop)
      {0xA2, Ink::kInked},  // opening corner bracket
      {0xDF, Ink::kInked},  // handakuten, last printable code
      {0x00, Ink::kNone},   {0x0D, Ink::kNone}, {0x1B, Ink::kNone}, {0x1F, Ink::kNone},
      {0x7F, Ink::kNone},   {0x80, Ink::kNone}, {0xA0, Ink::kNone}, {0xE0, Ink::kNone},
      {0xFF, Ink::kNone},
  };
  for (const HalfCase& c : cases) {
    EXPECT_EQ(InkOf(HalfWidthGlyph(c.byte)), c.ink) << "byte 0x" << std::hex << int(c.byte);
  }
}

TEST(KanjiRomTest, EveryPrintableHalfWidthByteHasAGlyphWithinEightColumns) {
  for (int b = 0; b < 256; ++b) {
    const bool printable = (b >= 0x20 && b <= 0x7E) || (b >= 0xA1 && b <= 0xDF);
    const std::uint16_t* glyph = HalfWidthGlyph(std::uint8_t(b));
    ASSERT_EQ(glyph != nullptr, printable) << "byte 0x" << std::hex << b;
    if (!glyph) continue;
    for (int r = 0; r < kGlyphHeight; ++r) {
      EXPECT_EQ(glyph[r] & 0xFF00, 0) << "byte 0x" << std::hex << b << " row " << std::dec << r;
    }
  }
}

struct FullCase {
  std::uint16_t sjis;
  Ink ink;
  const char* what;
};

TEST(KanjiRomTest, FullWidthLookups) {
  const FullCase cases[] = {
      {0x8140, Ink::kBlank, "ideographic space"},
      {0x82A0, Ink::kInked, "hiragana a"},
      {0x819A, Ink::kInked, "black star"},
      {0x8199, Ink::kInked, "white star"},
      {0x817E, Ink::kInked, "multiplication sign, last code before the 0x7F hole"},
      {0x8180, Ink::kInked, "division sign, first code after the 0x7F hole"},
      {0x8160, Ink::kInked, "wave dash"},
      {0x849F, Ink::kInked, "box drawing light horizontal"},
      {0x84AA, Ink::kInked, "box drawing heavy horizontal"},
      {0x84BE, Ink::kInked, "last box drawing code of row 8"},
      {0x84BF, Ink::kNone, "unassigned rest of row 8"},
      {0x8279, Ink::kInked, "fullwidth Z"},
      {0x8280, Ink::kNone, "unassigned between Z and a (first trail after 0x7F)"},
      {0x8281, Ink::kInked, "fullwidth a"},
      {0x889E, Ink::kNone, "row 15 is unassigned"},
      {0x889F, Ink::kInked, "first kanji, row 16"},
      {0x8940, Ink::kInked, "first kanji of row 17"},
      {0x9872, Ink::kInked, "last level-1 kanji, row 47 cell 51"},
      {0x9873, Ink::kNone, "rest of row 47 is unassigned"},
      {0x989F, Ink::kInked, "first level-2 kanji, row 48"},
      {0xEAA2, Ink::kInked, "last character of JIS X 0208-1983"},
      {0xEAA3, Ink::kNone, "added in 1990, not in the font"},
      {0x8740, Ink::kNone, "vendor extension (row 13)"},
      {0xED40, Ink::kNone, "vendor extension (row 89)"},
      {0xEF9F, Ink::kNone, "row 94, unassigned"},
      {0xF040, Ink::kNone, "user-defined, past row 94"},
      {0xFA40, Ink::kNone, "vendor extension, past row 94"},
      {0xFCFC, Ink::kNone, "last Shift-JIS code"},
      {0x817F, Ink::kNone, "0x7F is never a trail byte"},
      {0x813F, Ink::kNone, "trail byte below 0x40"},
      {0x81FD, Ink::kNone, "trail byte above 0xFC"},
      {0x8040, Ink::kNone, "0x80 is no lead byte"},
      {0xA040, Ink::kNone, "0xA0 is no lead byte"},
      {0xA1A1, Ink::kNone, "half-width katakana are no lead bytes"},
      {0x4141, Ink::kNone, "ASCII pair"},
  };
  for (const FullCase& c : cases) {
    EXPECT_EQ(InkOf(FullWidthGlyph(std::uint8_t(c.sjis >> 8), std::uint8_t(c.sjis))), c.ink)
        << "0x" << std::hex << c.sjis << " (" << c.what << ")";
  }
}

// Neighbouring codes across the places where the Shift-JIS arithmetic bends:
// one lead byte's two rows, and the hole at trail 0x7F.
TEST(KanjiRomTest, CodesEitherSideOfAShiftJisSeamHaveDifferentGlyphs) {
  const std::uint16_t pairs[][2] = {
      {0x889F, 0x8940},  // JIS 0x3021 (even row of lead 0x88) vs 0x3121 (odd row of 0x89)
      {0x88FC, 0x8940},  // last of row 16 vs first of row 17
      {0x817E, 0x8180},  // either side of trail 0x7F
  };
  for (const auto& p : pairs) {
    const std::uint16_t* a = FullWidthGlyph(std::uint8_t(p[0] >> 8), std::uint8_t(p[0]));
    const std::uint16_t* b = FullWidthGlyph(std::uint8_t(p[1] >> 8), std::uint8_t(p[1]));
    ASSERT_NE(a, nullptr) << std::hex << p[0];
    ASSERT_NE(b, nullptr) << std::hex << p[1];
    EXPECT_FALSE(std::equal(a, a + kGlyphHeight, b)) << std::hex << p[0] << " vs " << p[1];
  }
}

// JIS X 0208-1983 has 6877 characters (524 non-kanji, 6353 kanji). Every one
// must be reachable through exactly one Shift-JIS pair: a slip in the
// arithmetic either loses codes or lands two pairs on one glyph.
TEST(KanjiRomTest, EachJisCharacterHasExactlyOneShiftJisPair) {
  std::set<const std::uint16_t*> seen;
  int found = 0;
  for (int lead = 0; lead < 256; ++lead) {
    for (int trail = 0; trail < 256; ++trail) {
      const std::uint16_t* glyph = FullWidthGlyph(std::uint8_t(lead), std::uint8_t(trail));
      if (!glyph) continue;
      ++found;
      EXPECT_TRUE(seen.insert(glyph).second)
          << "0x" << std::hex << (lead << 8 | trail) << " shares its glyph with another pair";
    }
  }
  EXPECT_EQ(found, 6877);
}

// Box-drawing characters must join up across neighbouring cells, which only
// happens when every glyph hangs from the same baseline.
TEST(KanjiRomTest, VerticalStrokesFillTheWholeCell) {
  const struct {
    const std::uint16_t* glyph;
    const char* what;
  } strokes[] = {
      {FullWidthGlyph(0x84, 0xA0), "light vertical"},
      {FullWidthGlyph(0x84, 0xAB), "heavy vertical"},
      {HalfWidthGlyph('|'), "vertical bar"},
  };
  for (const auto& s : strokes) {
    ASSERT_NE(s.glyph, nullptr) << s.what;
    for (int r = 0; r < kGlyphHeight; ++r) EXPECT_NE(s.glyph[r], 0) << s.what << " row " << r;
  }
}

TEST(KanjiRomTest, CornerJoinsTheHorizontalLineOnItsRowsAndOpensRightwards) {
  const std::uint16_t* line = FullWidthGlyph(0x84, 0x9F);      // light horizontal
  const std::uint16_t* heavy = FullWidthGlyph(0x84, 0xAA);     // heavy horizontal
  const std::uint16_t* corner = FullWidthGlyph(0x84, 0xA1);    // light down and right
  const std::uint16_t* vertical = FullWidthGlyph(0x84, 0xA0);  // light vertical
  ASSERT_TRUE(line && heavy && corner && vertical);
  int line_rows = 0;
  for (int r = 0; r < kGlyphHeight; ++r) {
    // The line runs edge to edge on its rows and is absent elsewhere; the
    // corner's arm must reach the right edge on exactly those rows.
    const bool on_line = line[r] != 0;
    line_rows += on_line;
    if (on_line) {
      EXPECT_EQ(line[r], 0xFFFF) << "row " << r;
      EXPECT_EQ(heavy[r], 0xFFFF) << "heavy line misses row " << r;
    }
    EXPECT_EQ(RightmostColumn(corner[r], 16) == 15, on_line) << "row " << r;
  }
  EXPECT_GE(line_rows, 1);
  // Below the arm it carries on as the vertical line's stem, down to the cell's edge.
  EXPECT_EQ(BottomRow(corner), kGlyphHeight - 1);
  EXPECT_EQ(corner[kGlyphHeight - 1], vertical[kGlyphHeight - 1]);
}

TEST(KanjiRomTest, LettersStandOnTheBaselineAndDescendersHangBelowIt) {
  for (char c = 'A'; c <= 'Z'; ++c) {
    if (c == 'Q') continue;  // its tail crosses the baseline
    const std::uint16_t* glyph = HalfWidthGlyph(std::uint8_t(c));
    ASSERT_NE(glyph, nullptr) << c;
    EXPECT_EQ(BottomRow(glyph), kBaseline - 1) << c;
  }
  for (char c : {'g', 'p', 'q', 'y', '_'}) {
    const std::uint16_t* glyph = HalfWidthGlyph(std::uint8_t(c));
    ASSERT_NE(glyph, nullptr) << c;
    EXPECT_GE(BottomRow(glyph), kBaseline) << c;
  }
}

// A bracket's bar points away from its stem; mirrored rows would flip it.
TEST(KanjiRomTest, LeftmostDotIsInTheHighestBit) {
  const std::uint16_t* bracket = HalfWidthGlyph('[');
  ASSERT_NE(bracket, nullptr);
  const int stem = LeftmostColumn(bracket[kGlyphHeight / 2], 8);
  ASSERT_GE(stem, 0);
  EXPECT_EQ(LeftmostColumn(bracket[0], 8), stem);
  EXPECT_GT(RightmostColumn(bracket[0], 8), stem);

  const std::uint16_t* closing = HalfWidthGlyph(']');
  ASSERT_NE(closing, nullptr);
  const int closing_stem = RightmostColumn(closing[kGlyphHeight / 2], 8);
  ASSERT_GE(closing_stem, 0);
  EXPECT_EQ(RightmostColumn(closing[0], 8), closing_stem);
  EXPECT_LT(LeftmostColumn(closing[0], 8), closing_stem);
}

}  // namespace
}  // namespace platform
