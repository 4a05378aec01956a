// What the Win32 window makes of a WM_CHAR, and of an input method's
// committed string: the key down or the typed text it tells the desk, which
// decides what that makes. Windows types a key's character as a message of
// its own after the key down, and gives Ctrl+letter and the control keys as
// control characters there. Kept apart from the window (and from windows.h)
// so that it can be tested on its own.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/desk.h"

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

// A typed character as the desk takes it: the key down of Enter, Backspace
// or Escape; a Ctrl+letter, which Windows gives as its control character
// 1-26; or typed text. Tab and the other control characters are neither.
struct TypedChar {
  std::optional<KeyStroke> key;  // its modifiers those the character says
  std::string text;              // UTF-8
};
TypedChar TypedCharOf(char32_t c, CharKey key);

// UTF-16 text as UTF-8, joined as Utf16Joiner joins it.
std::string Utf8FromUtf16(std::u16string_view text);

}  // namespace platform
