// What the Win32 window makes of WM_CHAR: the key bytes the game takes.
#include "frontends/win32/typed_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using platform::CharKey;

// Every UTF-16 unit of `text` as its own WM_CHAR, from a key that means
// nothing by itself: the key bytes that come of them.
std::string KeysOf(std::u16string_view text) {
  platform::Utf16Joiner joiner;
  std::string keys;
  for (char16_t unit : text) {
    if (const std::optional<char32_t> c = joiner.Feed(unit)) {
      if (const auto key = platform::KeyFromTypedChar(*c, CharKey::kOther)) keys += char(*key);
    }
  }
  return keys;
}

TEST(Win32TypedKeys, CharactersBecomeTheGamesKeyBytes) {
  const struct {
    std::u16string typed;
    std::string keys;
  } cases[] = {
      {u"run 15", "run 15"},
      {u"ＲＵＮ１５", "RUN15"},           // full-width ASCII is ASCII
      {u"あア", "\x82\x83"},               // a double-byte character: its lead byte
      {u"ｱ", "\xb1"},                      // half-width katakana: its own byte
      {u"é한", "??"},                      // no code page 932 form
      {u"a\U0001F600b", "a?b"},           // a surrogate pair joined: one character
      {u"a\xD83D" u"b", "ab"},            // a high surrogate without its partner
      {u"a\xDE00" u"b", "ab"},            // a low surrogate alone
      {u"\x01\x08\x0d\x1a", "\x01\x08\x0d\x1a"},  // Ctrl+A, Ctrl+H, Ctrl+M, Ctrl+Z
      {u"\x1b\x1c\x1f\x7f\x85", ""},      // Ctrl+[ and the like, Ctrl+Backspace, C1 controls
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.keys));
    EXPECT_EQ(KeysOf(c.typed), c.keys);
  }
}

// The key that made the character decides for the control characters: Enter
// is 13 with or without Ctrl (which makes 10), Backspace 8 (Ctrl makes 127),
// Escape 27, and Tab nothing while Ctrl+I is 9.
TEST(Win32TypedKeys, EnterBackspaceEscapeAndTabByTheirKeys) {
  const struct {
    char32_t c;
    CharKey key;
    std::optional<std::uint8_t> byte;
  } cases[] = {
      {13, CharKey::kEnter, 13},    {10, CharKey::kEnter, 13},     {8, CharKey::kBackspace, 8},
      {127, CharKey::kBackspace, 8}, {27, CharKey::kEscape, 27},   {9, CharKey::kTab, std::nullopt},
      {9, CharKey::kOther, 9},      {13, CharKey::kOther, 13},     {'a', CharKey::kOther, 'a'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.c));
    EXPECT_EQ(platform::KeyFromTypedChar(c.c, c.key), c.byte);
  }
}

}  // namespace
