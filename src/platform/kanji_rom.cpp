#include "platform/kanji_rom.h"

#include "platform/kanji_rom_tables.h"

namespace platform {

const std::uint16_t* HalfWidthGlyph(std::uint8_t byte) {
  const int slot = kanji_rom_data::kHalfWidthIndex[byte];
  return slot ? kanji_rom_data::kHalfWidthGlyphs[slot - 1] : nullptr;
}

const std::uint16_t* FullWidthGlyph(std::uint8_t lead, std::uint8_t trail) {
  if (!IsLeadByte(lead) || !IsTrailByte(trail)) return nullptr;
  // Each lead byte covers two JIS rows: the odd row in trail bytes 0x40-0x9E
  // (skipping 0x7F), the even row in 0x9F-0xFC. Lead bytes 0xE0 and up carry
  // on from where 0x9F left off.
  const int pair = lead <= 0x9F ? lead - 0x81 : lead - 0xC1;
  int ku, ten;
  if (trail >= 0x9F) {
    ku = 2 * pair + 2;
    ten = trail - 0x9E;
  } else {
    ku = 2 * pair + 1;
    ten = trail - (trail < 0x7F ? 0x3F : 0x40);
  }
  // Lead bytes 0xF0 and up reach past row 94: user-defined and vendor codes
  // that no JIS font draws.
  if (ku > 94) return nullptr;
  const int slot = kanji_rom_data::kFullWidthIndex[(ku - 1) * 94 + (ten - 1)];
  return slot ? kanji_rom_data::kFullWidthGlyphs[slot - 1] : nullptr;
}

}  // namespace platform
