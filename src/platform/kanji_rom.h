// The Kanji ROM: the 16-dot glyphs of JIS X 0201 (8 x 16) and JIS X 0208
// (16 x 16), burnt into the program at build time. Looking a glyph up opens
// no file and parses no font.
#pragma once

#include <cstdint>

namespace platform {

constexpr int kGlyphHeight = 16;

// The 8 x 16 glyph of a single Shift-JIS byte (0x20-0x7E, 0xA1-0xDF): 16 rows,
// the leftmost dot in bit 7. nullptr where the ROM has none.
const std::uint16_t* HalfWidthGlyph(std::uint8_t byte);

// The 16 x 16 glyph of a Shift-JIS double-byte character: 16 rows, the
// leftmost dot in bit 15. nullptr where the pair is no JIS X 0208 character
// or the ROM has no glyph for it.
const std::uint16_t* FullWidthGlyph(std::uint8_t lead, std::uint8_t trail);

// True for the bytes that start a double-byte Shift-JIS character.
constexpr bool IsLeadByte(std::uint8_t b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
// True for the bytes that may follow a lead byte.
constexpr bool IsTrailByte(std::uint8_t b) {
  return b >= 0x40 && b <= 0xFC && b != 0x7F;
}

}  // namespace platform
