// UTF-8 to screen text, through each host's code page 932: the same on every
// system.
#include "platform/text_codec.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/host.h"
#include "support/test_locale.h"
#include "support/capabilities.h"

namespace {

using platform::Unmapped;

TEST(TextCodec, Cp932FromUtf8CharacterByCharacter) {
  if (!test_support::kCp932) GTEST_SKIP() << "no code page 932 in this host's codec";
  const struct {
    std::string utf8;
    Unmapped unmapped;
    std::string sjis;
  } cases[] = {
      {"RUN", Unmapped::kQuestionMark, "RUN"},
      {"完成しました !", Unmapped::kQuestionMark, "\x8a\xae\x90\xac\x82\xb5\x82\xdc\x82\xb5\x82\xbd !"},
      {"ｱｲｳ", Unmapped::kQuestionMark, "\xb1\xb2\xb3"},  // half-width katakana: one byte each
      {"～", Unmapped::kQuestionMark, "\x81\x60"},         // U+FF5E, code page 932's wave
      // No best fit: é is not e, and a character outside the code page is
      // "?" or nothing, alone.
      {"café", Unmapped::kQuestionMark, "caf?"},
      {"café", Unmapped::kDropped, "caf"},
      {"a한b", Unmapped::kQuestionMark, "a?b"},
      {"a😀b", Unmapped::kQuestionMark, "a?b"},  // beyond the BMP: a surrogate pair
      {"a😀b", Unmapped::kDropped, "ab"},
      // Malformed UTF-8, and an encoded lone surrogate.
      {"a\xff" "b", Unmapped::kQuestionMark, "a?b"},
      {"a\xed\xa0\x80" "b", Unmapped::kQuestionMark, "a?b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(platform::Cp932FromUtf8(c.utf8, c.unmapped), c.sjis);
  }
}

// One character, as a key byte and a composition's glyph take it: ASCII
// as it is, a character the code page lacks or a surrogate nothing.
TEST(TextCodec, Cp932FromCodePointOneCharacter) {
  if (!test_support::kCp932) GTEST_SKIP() << "no code page 932 in this host's codec";
  const struct {
    char32_t c;
    std::string sjis;
  } cases[] = {
      {U'A', "A"},          {0x7F, "\x7f"},     {U'\u5b8c', "\x8a\xae"},  // 完
      {U'\uff71', "\xb1"},  // half-width katakana
      {U'\uff5e', "\x81\x60"}, {U'\u00e9', ""},  {U'\U0001F600', ""},      {0xD800, ""}, {0xDFFF, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<unsigned>(c.c));
    EXPECT_EQ(platform::Cp932FromCodePoint(c.c), c.sjis);
  }
}

// Screen text read back, as the page does for assistive technology: every
// character of the game's screens comes back as itself, and a code the code
// page lacks, or half a pair, as nothing.
TEST(TextCodec, CodePointOfCp932ReadsScreenTextBack) {
  if (!test_support::kCp932) GTEST_SKIP() << "no code page 932 in this host's codec";
  const struct {
    int code;
    char32_t c;
  } cases[] = {
      {0x8AAE, U'完'}, {0x8160, U'～'},  // U+FF5E, as the title screen writes it
      {0xB1, U'ｱ'},   {0x84AA, U'━'},
      {0x81, 0},      {0x8100, 0},  // a lead byte alone, or with no trail byte
      {0x41, 0},      {0x10000, 0},  // ASCII is the screen's own; beyond two bytes nothing
  };
  for (const auto& c : cases) EXPECT_EQ(platform::CodePointOfCp932(c.code), c.c) << std::hex << c.code;
  for (const char32_t c : std::u32string(U"★☆使用できる命令ヘルプ┏━┓┃┗┛×パズル完成しました")) {
    EXPECT_EQ(platform::CodePointOfCp932(platform::Cp932Of(c)), c) << std::hex << std::uint32_t(c);
  }
}

// A date or time text is taken whole or not at all.
TEST(TextCodec, WholeCp932FromUtf8RefusesATextWithAnyCharacterItLacks) {
  EXPECT_EQ(platform::WholeCp932FromUtf8("2026年12月15日"), "2026\x94\x4e" "12\x8c\x8e" "15\x93\xfa");
  EXPECT_EQ(platform::WholeCp932FromUtf8(""), "");
  EXPECT_EQ(platform::WholeCp932FromUtf8("12:02:05 \xd8\xb5"), std::nullopt);  // Arabic letter sad
  EXPECT_EQ(platform::WholeCp932FromUtf8("12\xff"), std::nullopt);             // malformed
  EXPECT_EQ(platform::WholeCp932FromUtf8("a?b"), "a?b");                        // a question mark of its own
}

#if defined(__GLIBC__)
// The conversion of single characters is kept open for the run; the
// program's locale, and with it the character set of its locale's texts,
// must not change what it does.
TEST(TextCodec, Cp932FromUtf8IsTheSameUnderAnyLocale) {
  const test_support::CLocaleAfterwards restore;
  const std::string before = platform::Cp932FromUtf8("完成しました ～ é");
  for (const char* locale : {"ja_JP.eucJP", "el_GR.ISO-8859-7", "C"}) {
    SCOPED_TRACE(locale);
    ASSERT_TRUE(test_support::TestLocale(locale).Set()) << locale << " is not installed";
    EXPECT_EQ(platform::Cp932FromUtf8("完成しました ～ é"), before);
  }
  EXPECT_EQ(before, "\x8a\xae\x90\xac\x82\xb5\x82\xdc\x82\xb5\x82\xbd \x81\x60 ?");
}
#endif

}  // namespace
