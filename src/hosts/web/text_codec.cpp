// Screen text in a browser: code page 932 from a table that a native build
// writes from glibc's conversion (tools/cp932_table_gen.cpp), so that the page
// writes every character as the desktop program does.
#include "platform/text_codec.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/utf8.h"

namespace platform {
namespace cp932_table_data {
extern const std::uint32_t kByCodePoint[];
extern const std::size_t kCount;
}  // namespace cp932_table_data

namespace {

// The Shift-JIS form of a character beyond ASCII: a byte, or lead << 8 |
// trail; -1 when code page 932 lacks it.
int Cp932Of(char32_t c) {
  if (c > 0xFFFF) return -1;
  const std::uint32_t* begin = cp932_table_data::kByCodePoint;
  const std::uint32_t* end = begin + cp932_table_data::kCount;
  const std::uint32_t key = static_cast<std::uint32_t>(c) << 16;
  const std::uint32_t* found = std::lower_bound(begin, end, key);
  if (found == end || (*found >> 16) != c) return -1;
  return static_cast<int>(*found & 0xFFFF);
}

}  // namespace

std::string Cp932FromUtf8(std::string_view utf8, Unmapped unmapped) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t c = NextCodePoint(utf8, i);
    if (c < 0x80) {
      out += char(c);
      continue;
    }
    const int sjis = Cp932Of(c);
    if (sjis < 0) {
      if (unmapped == Unmapped::kQuestionMark) out += '?';
    } else if (sjis > 0xFF) {
      out += char(sjis >> 8);
      out += char(sjis & 0xFF);
    } else {
      out += char(sjis);
    }
  }
  return out;
}

}  // namespace platform
