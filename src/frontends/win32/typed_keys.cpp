/*
 * Joins UTF-16 units into characters, then folds each, with the key that made it, to a key byte.
 */
#include "frontends/win32/typed_keys.h"

#include "platform/key_folding.h"
#include "platform/platform.h"

namespace platform {

std::optional<char32_t> Utf16Joiner::Feed(char16_t unit) {
  if (unit >= 0xD800 && unit <= 0xDBFF) {
    // Held for the next unit; a second high surrogate replaces the first.
    high_ = unit;
    return std::nullopt;
  }
  if (unit >= 0xDC00 && unit <= 0xDFFF) {
    const char16_t high = high_;
    high_ = 0;
    if (high == 0) return std::nullopt;
    return char32_t(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
  }
  high_ = 0;
  return char32_t(unit);
}

std::optional<std::uint8_t> KeyFromTypedChar(char32_t c, CharKey key) {
  switch (key) {
    case CharKey::kEnter: return kEnter;          // with Ctrl it would be 10
    case CharKey::kBackspace: return kBackspace;  // with Ctrl it would be 127
    case CharKey::kEscape: return kEscape;
    case CharKey::kTab: return std::nullopt;
    case CharKey::kOther: break;
  }
  if (c >= 1 && c <= 26) return static_cast<std::uint8_t>(c);  // Ctrl+A to Ctrl+Z
  // Ctrl+[ comes as 27 with kOther, just past the Ctrl+letter range, and is dropped here; the
  // Escape key returned above.
  if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) return std::nullopt;
  return KeyFromCodePoint(c);
}

}  // namespace platform
