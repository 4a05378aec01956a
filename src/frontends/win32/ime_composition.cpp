/*
 * Turns the input method's UTF-16 text and attribute bytes into UTF-8 in one pass, counting the
 * target clause in characters as it goes.
 */
#include "frontends/win32/ime_composition.h"

#include "platform/utf8.h"

namespace platform {
namespace {

bool IsTarget(std::string_view attributes, std::size_t unit) {
  if (unit >= attributes.size()) return false;
  const auto attribute = static_cast<ImeAttribute>(attributes[unit]);
  return attribute == ImeAttribute::kTargetConverted || attribute == ImeAttribute::kTargetNotConverted;
}

bool IsHigh(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLow(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

ImeComposition CompositionFromImm(std::u16string_view text, std::string_view attributes) {
  ImeComposition out;
  bool target_seen = false, in_target = false;
  int characters = 0;
  for (std::size_t i = 0; i < text.size(); ++characters) {
    // A character takes the attribute of its first unit.
    const bool target = IsTarget(attributes, i);
    if (target && !target_seen) {
      target_seen = in_target = true;
      out.target_begin = characters;
    }
    // The end moves on with each target character: attributes 0, 1, 1, 0 over four letters give
    // [1, 3). A later run is ignored, since target_seen stays set.
    if (in_target) {
      if (target) {
        out.target_end = characters + 1;
      } else {
        in_target = false;
      }
    }
    char32_t c = text[i++];
    if (IsHigh(static_cast<char16_t>(c)) && i < text.size() && IsLow(text[i])) {
      // The second increment of i skips the low half: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
      // U+1F600, counted once.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i++] - 0xDC00);
    } else if (IsHigh(static_cast<char16_t>(c)) || IsLow(static_cast<char16_t>(c))) {
      c = 0xFFFD;
    }
    out.utf8 += Utf8FromCodePoint(c);
  }
  return out;
}

}  // namespace platform
