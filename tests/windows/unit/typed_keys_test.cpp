// What the Win32 window makes of WM_CHAR: the key downs and the text it tells
// the desk, and so the key bytes the game takes. The desk's own rules are
// desk_test.cpp's; these are Windows' ways of giving a key's character.
#include "frontends/win32/typed_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "frontends/headless/headless_platform.h"

namespace {

using platform::CharKey;

// The key bytes a window of the desk gets for what WM_CHAR typed.
std::string KeysThroughTheDesk(const std::vector<platform::TypedChar>& typed) {
  struct Keys : platform::WindowEvents {
    void OnKey(std::uint8_t key) override { keys += char(key); }
    std::string keys;
  } events;
  platform::HeadlessPlatform desk;
  platform::WindowLayout layout;
  layout.width = layout.image_width = 640;
  layout.height = layout.image_height = 410;
  auto window = desk.OpenWindow(layout, events);
  for (const platform::TypedChar& t : typed) {
    if (t.key) {
      desk.Press(*t.key);
    } else {
      desk.Commit(t.text);
    }
  }
  desk.Run(*window);
  return events.keys;
}

// Every UTF-16 unit of `text` as its own WM_CHAR, from a key that means
// nothing by itself: the key bytes that come of them.
std::string KeysOf(std::u16string_view text) {
  platform::Utf16Joiner joiner;
  std::vector<platform::TypedChar> typed;
  for (char16_t unit : text) {
    if (const std::optional<char32_t> c = joiner.Feed(unit)) typed.push_back(platform::TypedCharOf(*c, CharKey::kOther));
  }
  return KeysThroughTheDesk(typed);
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
    const std::string keys = KeysThroughTheDesk({platform::TypedCharOf(c.c, c.key)});
    EXPECT_EQ(keys, c.byte ? std::string(1, char(*c.byte)) : std::string());
  }
}

// An input method's committed string is typed text as a whole.
TEST(Win32TypedKeys, Utf16TextBecomesUtf8WithSurrogatePairsJoined) {
  EXPECT_EQ(platform::Utf8FromUtf16(u"a\U0001F600\xD83D" u"b\xFF32"), "a\xF0\x9F\x98\x80" "b\xEF\xBC\xB2");
}

}  // namespace
