/*
 * Turns UTF-16 units into whole characters, and a typed character into either a key stroke or
 * UTF-8 text. The joiner remembers a high surrogate between calls, so one joiner must see a
 * stream's units in order.
 */
#include "frontends/win32/typed_keys.h"

#include "platform/utf8.h"

namespace platform {

std::optional<char32_t> Utf16Joiner::Feed(char16_t unit) {
  if (unit >= 0xD800 && unit <= 0xDBFF) {
    high_ = unit;
    return std::nullopt;
  }
  if (unit >= 0xDC00 && unit <= 0xDFFF) {
    const char16_t high = high_;
    high_ = 0;
    if (high == 0) return std::nullopt;
    // Ten bits come from each half: D83D, DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
    return char32_t(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
  }
  high_ = 0;
  return char32_t(unit);
}

TypedChar TypedCharOf(char32_t c, CharKey key) {
  using Name = KeyStroke::Name;
  switch (key) {
    case CharKey::kEnter: return {KeyStroke{.name = Name::kEnter}, {}};  // with Ctrl it is 10
    case CharKey::kBackspace: return {KeyStroke{.name = Name::kBackspace}, {}};  // with Ctrl it is 127
    case CharKey::kEscape: return {KeyStroke{.name = Name::kEscape}, {}};
    case CharKey::kTab: return {};
    case CharKey::kOther: break;
  }
  // Reached only for kOther, so 13 here is Ctrl+M ('a' + 12), not Enter.
  if (c >= 1 && c <= 26) return {KeyStroke::Letter(static_cast<char>('a' + c - 1), kCtrl), {}};
  return {std::nullopt, Utf8FromCodePoint(c)};
}

std::string Utf8FromUtf16(std::u16string_view text) {
  Utf16Joiner joiner;
  std::string utf8;
  for (char16_t unit : text) {
    if (const std::optional<char32_t> c = joiner.Feed(unit)) utf8 += Utf8FromCodePoint(*c);
  }
  return utf8;
}

}  // namespace platform
