// UTF-8 to screen text, through each host's code page 932: the same on every
// system.
#include "platform/text_codec.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_locale.h"

namespace {

using platform::Unmapped;

TEST(TextCodec, Cp932FromUtf8CharacterByCharacter) {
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
