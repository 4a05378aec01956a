// Screen text in a browser: code page 932 as the browser's own Shift_JIS
// decoder knows it (browser_text.js), so the page carries no conversion
// tables of its own.
#include "platform/text_codec.h"

#include "platform/utf8.h"

extern "C" {
// The Shift-JIS form of a character: a byte, a lead byte << 8 | trail byte,
// or -1 when code page 932 lacks it.
int uzu15_sjis_from_code_point(int code_point);
}

namespace platform {

std::string Cp932FromUtf8(std::string_view utf8, Unmapped unmapped) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t c = NextCodePoint(utf8, i);
    if (c < 0x80) {
      out += char(c);
      continue;
    }
    const int sjis = uzu15_sjis_from_code_point(static_cast<int>(c));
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
