#include "platform/text_codec.h"

#include <windows.h>

#include "hosts/windows/cp932.h"
#include "platform/utf8.h"

namespace platform {

std::optional<std::string> Cp932FromUtf16(std::wstring_view text) {
  if (text.empty()) return std::string();
  // No best fit: a character the code page lacks must not turn into a
  // look-alike ("é" into "e") but be seen to be missing.
  BOOL used_default = FALSE;
  const int size = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, &used_default);
  if (size <= 0 || used_default) return std::nullopt;
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, text.data(), static_cast<int>(text.size()), out.data(), size,
                      nullptr, &used_default);
  return out;
}

std::string Cp932FromUtf8(std::string_view utf8, Unmapped unmapped) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t c = NextCodePoint(utf8, i);
    if (c < 0x80) {
      out += char(c);
      continue;
    }
    // Character by character, so that one the code page lacks costs only
    // itself. A lone surrogate is no character.
    std::wstring utf16;
    if (c >= 0xD800 && c <= 0xDFFF) {
      // left empty: unmapped
    } else if (c >= 0x10000) {
      utf16 = {wchar_t(0xD800 + ((c - 0x10000) >> 10)), wchar_t(0xDC00 + ((c - 0x10000) & 0x3FF))};
    } else {
      utf16 = {wchar_t(c)};
    }
    const std::optional<std::string> sjis = utf16.empty() ? std::nullopt : Cp932FromUtf16(utf16);
    if (sjis) {
      out += *sjis;
    } else if (unmapped == Unmapped::kQuestionMark) {
      out += '?';
    }
  }
  return out;
}

}  // namespace platform
