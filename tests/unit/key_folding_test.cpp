// Typed text, as an input method delivers it, folded to the one byte per key
// the game takes.
#include "platform/key_folding.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Writes each byte as two uppercase hex digits and a space, so "RUN" becomes "52 55 4E " with the
// last space kept; an empty string stays empty.
std::string Hex(const std::string& bytes) {
  std::string out;
  // Exactly two digits, a space and the terminator; a longer format would be cut short.
  char buf[4];
  // Unsigned, because a signed char holding 0x81 would widen to FFFFFF81 and lose its low digits
  // in the buffer.
  for (unsigned char b : bytes) {
    std::snprintf(buf, sizeof buf, "%02X ", b);
    out += buf;
  }
  return out;
}

TEST(KeyFolding, EachTypedCharacterIsOneKey) {
  struct Case {
    const char* typed;
    std::string keys;
    const char* what;
  } cases[] = {
      {"RUN\r", "RUN\r", "ASCII passes as it is"},
      {"\xEF\xBC\xB2\xEF\xBC\xB5\xEF\xBC\xAE", "RUN", "full-width RUN"},
      {"\xEF\xBC\x91\xEF\xBC\x92", "12", "full-width digits"},
      {"\xEF\xBC\x81\xEF\xBD\x9E", "!~", "the first and last full-width forms"},
      {"\xE3\x80\x80", "\x81", "the ideographic space, a double-byte character"},
      {"\xE3\x82\xA8", "\x83", "katakana E: its lead byte only"},
      {"\xE3\x81\xAF", "\x82", "hiragana HA: its lead byte only"},
      {"\xE6\xBC\xA2\xE5\xAD\x97", "\x8A\x8E", "two kanji: one lead byte each"},
      {"\xEF\xBD\xB1", "\xB1", "half-width katakana A: a single byte already"},
      {"\xC3\xA9", "?", "e acute: no form in code page 932"},
      {"\xF0\x9F\x98\x80", "?", "an emoji"},
      {"a\xC3\xA9" "b", "a?b", "a character without a form among letters"},
      {"\xFF", "?", "a malformed sequence"},
  };
  for (const Case& c : cases) {
    const std::string keys = platform::KeysFromUtf8(c.typed);
    // A lone lead byte such as 0x83 is unreadable as text, hence the hex; EXPECT lets the
    // remaining rows run after a mismatch.
    EXPECT_EQ(keys, c.keys) << c.what << ": got " << Hex(keys) << ", expected " << Hex(c.keys);
  }
}

}  // namespace
