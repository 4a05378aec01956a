// The Kanji ROM's tables, as tools/kanji_rom_gen burns them into
// kanji_rom_data.cpp at build time. The generated file includes this header
// and defines the tables without `extern`, so a table whose type or shape
// drifts from what is declared here stops the build rather than linking
// against the wrong data, and one defined without this header in sight has
// no external linkage and fails to link.
#pragma once

#include <cstdint>

#include "platform/kanji_rom.h"

namespace platform::kanji_rom_data {

// The 8 x 16 glyphs of JIS X 0201 in order, the leftmost dot in bit 7.
extern const std::uint16_t kHalfWidthGlyphs[][kGlyphHeight];
// By byte: 1 + the glyph's place in kHalfWidthGlyphs, 0 for none.
extern const std::uint8_t kHalfWidthIndex[256];

// The 16 x 16 glyphs of JIS X 0208 in order, the leftmost dot in bit 15.
extern const std::uint16_t kFullWidthGlyphs[][kGlyphHeight];
// By (ku - 1) * 94 + (ten - 1): 1 + the glyph's place in kFullWidthGlyphs, 0
// for none.
extern const std::uint16_t kFullWidthIndex[94 * 94];

}  // namespace platform::kanji_rom_data
