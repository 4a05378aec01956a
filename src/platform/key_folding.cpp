/*
 * Turns UTF-8 text into one-byte keys, one for each code point, folding full-width forms to ASCII.
 */
#include "platform/key_folding.h"

#include "platform/text_codec.h"
#include "platform/utf8.h"

namespace platform {
namespace {

constexpr char32_t kFullWidthFirst = 0xFF01, kFullWidthLast = 0xFF5E;
constexpr char32_t kFullWidthOffset = 0xFF01 - 0x21;

}  // namespace

std::uint8_t KeyFromCodePoint(char32_t c) {
  if (c < 0x80) return static_cast<std::uint8_t>(c);
  // Must precede the code page lookup, which gives these two bytes: U+FF21 less 0xFEE0 is 0x41,
  // 'A'.
  if (c >= kFullWidthFirst && c <= kFullWidthLast) return static_cast<std::uint8_t>(c - kFullWidthOffset);
  const std::string sjis = Cp932FromCodePoint(c);
  // Of a double-byte character only the lead byte is kept.
  return sjis.empty() ? '?' : static_cast<std::uint8_t>(sjis[0]);
}

std::string KeysFromUtf8(std::string_view utf8) {
  std::string keys;
  // NextCodePoint itself advances i.
  for (std::size_t i = 0; i < utf8.size();) keys += char(KeyFromCodePoint(NextCodePoint(utf8, i)));
  return keys;
}

}  // namespace platform
