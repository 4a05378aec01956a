// What the Win32 window makes of a WM_CHAR: the key byte the game takes, if
// any. Kept apart from the window (and from windows.h) so that it can be
// tested on its own.
#pragma once

#include <cstdint>
#include <optional>

namespace platform {

// The key that made a character, where that decides what it means: Enter,
// Backspace, Escape and Tab make control characters of their own, while the
// same characters from Ctrl+M, Ctrl+H, Ctrl+[ and Ctrl+I are Ctrl+letter
// (or nothing).
enum class CharKey { kEnter, kBackspace, kEscape, kTab, kOther };

// UTF-16 units of WM_CHAR messages joined into characters: a surrogate pair
// arrives as two messages.
class Utf16Joiner {
 public:
  // The character the unit completes, if it completes one. A surrogate
  // without its partner is dropped.
  std::optional<char32_t> Feed(char16_t unit);

 private:
  char16_t high_ = 0;
};

// The key byte of a typed character: Enter 13, Backspace 8, Escape 27,
// Ctrl+letter 1-26, and a printable character through the shared key folding
// (key_folding.h). Tab and the other control characters make none.
std::optional<std::uint8_t> KeyFromTypedChar(char32_t c, CharKey key);

}  // namespace platform
