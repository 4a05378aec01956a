// The game takes one byte per key, as a code-page window on the original
// system did. Every front end turns a typed character into that byte here,
// so text from an input method reads the same everywhere.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The key byte a typed character makes: full-width ASCII forms
// (U+FF01-U+FF5E) are their ASCII characters; any other character is its
// Shift-JIS form, a double-byte one only its lead byte; a character code page
// 932 lacks is "?".
std::uint8_t KeyFromCodePoint(char32_t c);

// The key bytes of typed UTF-8 text, one per character.
std::string KeysFromUtf8(std::string_view utf8);

}  // namespace platform
