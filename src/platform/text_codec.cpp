#include "platform/text_codec.h"

#include "platform/host.h"
#include "platform/utf8.h"

namespace platform {
namespace {

bool AppendCp932(char32_t c, std::string& out) {
  const std::string sjis = Cp932FromCodePoint(c);
  out += sjis;
  return !sjis.empty();
}

}  // namespace

// ASCII is the same bytes; a surrogate (decoded from malformed UTF-8) is no
// character at all.
std::string Cp932FromCodePoint(char32_t c) {
  if (c < 0x80) return std::string(1, char(c));
  if (c >= 0xD800 && c <= 0xDFFF) return {};
  const int sjis = Cp932Of(c);
  if (sjis < 0) return {};
  return sjis > 0xFF ? std::string{char(sjis >> 8), char(sjis & 0xFF)} : std::string(1, char(sjis));
}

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
