/*
 * Turns the text an input method is composing into 8-dot columns that point at ROM glyphs, and
 * draws them row by row. Set rebuilds the columns; Area and DrawRow only read them, and DrawRow
 * indexes them unchecked, so callers stay inside Area.
 */
#include "platform/composition_overlay.h"

#include <algorithm>
#include <string>

#include "platform/kanji_rom.h"
#include "platform/text_codec.h"
#include "platform/utf8.h"

namespace platform {
namespace {

constexpr int kColumnWidth = 8;
constexpr int kUnderlineRow = kGlyphHeight - 1;

}  // namespace

// Character by character through the host's code page, as the game's own
// text is: what one character lacks costs only that character.
void CompositionOverlay::Set(std::string_view utf8, int target_begin, int target_end) {
  columns_.clear();
  const std::uint16_t* unknown = HalfWidthGlyph('?');
  int index = 0;
  // NextCodePoint advances i through the bytes, while index counts characters, the unit of the
  // target range.
  for (std::size_t i = 0; i < utf8.size(); ++index) {
    const std::string sjis = Cp932FromCodePoint(NextCodePoint(utf8, i));
    const bool target = index >= target_begin && index < target_end;
    const auto byte = [&](std::size_t n) { return static_cast<std::uint8_t>(sjis[n]); };
    if (sjis.size() == 2) {
      if (const std::uint16_t* glyph = FullWidthGlyph(byte(0), byte(1))) {
        // Both halves share one glyph: the left is the high byte of each 16-bit row.
        columns_.push_back({glyph, 8, target});
        columns_.push_back({glyph, 0, target});
        continue;
      }
    } else if (sjis.size() == 1) {
      if (const std::uint16_t* glyph = HalfWidthGlyph(byte(0))) {
        columns_.push_back({glyph, 0, target});
        continue;
      }
    }
    // A two-byte character without a glyph lands here too and takes one column, not two.
    columns_.push_back({unknown, 0, target});
  }
}

Rect CompositionOverlay::Area(Point at, Rect image) const {
  if (columns_.empty()) return {};
  const Rect r = Intersection(
      {at.x, at.y, at.x + static_cast<int>(columns_.size()) * kColumnWidth, at.y + kGlyphHeight}, image);
  return r.Empty() ? Rect{} : r;
}

void CompositionOverlay::DrawRow(Point at, int y, int x0, int x1, Rgb* row) const {
  const int dy = y - at.y;
  for (int x = x0; x < x1; ++x) {
    const int dx = x - at.x;
    const Column& c = columns_[std::size_t(dx / kColumnWidth)];
    // For example, dx 10 is column 1, dot 2, so bit shift + 5 is tested.
    const bool dot = dy == kUnderlineRow || ((c.rows[dy] >> (c.shift + kColumnWidth - 1 - dx % kColumnWidth)) & 1);
    *row++ = dot != c.target ? kInk : kPaper;
  }
}

}  // namespace platform
