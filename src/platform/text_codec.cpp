#include "platform/text_codec.h"

#include "platform/host.h"
#include "platform/utf8.h"

namespace platform {
namespace {

// Appends c's Shift-JIS form; false, with nothing appended, when the code
// page lacks it. ASCII is the same bytes; a surrogate (decoded from
// malformed UTF-8) is no character at all.
bool AppendCp932(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += char(c);
    return true;
  }
  if (c >= 0xD800 && c <= 0xDFFF) return false;
  const int sjis = Cp932Of(c);
  if (sjis < 0) return false;
  if (sjis > 0xFF) out += char(sjis >> 8);
  out += char(sjis & 0xFF);
  return true;
}

}  // namespace

// Character by character, so that one the code page lacks costs only itself.
std::string Cp932FromUtf8(std::string_view utf8, Unmapped unmapped) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    if (!AppendCp932(NextCodePoint(utf8, i), out) && unmapped == Unmapped::kQuestionMark) out += '?';
  }
  return out;
}

std::optional<std::string> WholeCp932FromUtf8(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    if (!AppendCp932(NextCodePoint(utf8, i), out)) return std::nullopt;
  }
  return out;
}

}  // namespace platform
