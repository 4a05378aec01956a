// What the Win32 window hands the desk of the input method's composition:
// its text as UTF-8 and the target clause in characters.
#include "frontends/win32/ime_composition.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// imm.h's attribute bytes, one per UTF-16 unit: i input, T target
// converted, c converted, t target not converted, e input error, f fixed.
std::string Attributes(std::string_view letters) {
  std::string out;
  for (char letter : letters) {
    switch (letter) {
      case 'i': out += '\0'; break;
      case 'T': out += '\1'; break;
      case 'c': out += '\2'; break;
      case 't': out += '\3'; break;
      case 'e': out += '\4'; break;
      case 'f': out += '\5'; break;
      default: ADD_FAILURE() << "no attribute " << letter;
    }
  }
  return out;
}

TEST(Win32ImeComposition, TextAndTargetClauseInCharacters) {
  const struct {
    const char* what;
    std::u16string text;
    std::string attributes;
    std::string utf8;
    int begin, end;
  } cases[] = {
      {"nothing composed", u"", "", "", 0, 0},
      {"romaji being typed", u"るn", "ii", "るn", 0, 0},
      {"full-width digits", u"１４", "ii", "１４", 0, 0},
      {"first clause converted", u"日本語を", "TTcc", "日本語を", 0, 2},
      {"last clause, not converted yet", u"今日は", "cct", "今日は", 2, 3},
      {"a clause in the middle", u"私は走る", "cTTc", "私は走る", 1, 3},
      {"after a surrogate pair: counted as one", u"\U00020B9Fる", "ccT", "\U00020B9Fる", 1, 2},
      {"a surrogate pair in the target", u"\U00020B9Fる", "TTc", "\U00020B9Fる", 0, 1},
      {"attributes missing at the end are input", u"あいう", "T", "あいう", 0, 1},
      {"no attributes at all", u"あい", "", "あい", 0, 0},
      {"only the first of two target runs", u"abc", "TcT", "abc", 0, 1},
      {"input error and fixed are no target", u"ab", "ef", "ab", 0, 0},
      {"a lone surrogate shows as U+FFFD", u"a\xD83D" u"b", "iTi", "a\uFFFDb", 1, 2},
      {"a low surrogate alone too", u"\xDE00", "i", "\uFFFD", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string attributes = Attributes(c.attributes);
    const platform::ImeComposition got = platform::CompositionFromImm(c.text, attributes);
    EXPECT_EQ(got.utf8, c.utf8);
    EXPECT_EQ(got.target_begin, c.begin);
    EXPECT_EQ(got.target_end, c.end);
  }
}

}  // namespace
