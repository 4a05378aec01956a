// Code page 932 through Windows' own conversion.
#include <windows.h>

#include "hosts/windows/cp932.h"
#include "platform/host.h"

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

char32_t CodePointOfCp932(int code) {
  if (code < 0x80 || code > 0xFFFF) return 0;
  const char bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code)};
  const int length = code > 0xFF ? 2 : 1;
  wchar_t out[2];
  const int size = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes + (2 - length), length, out, 2);
  return size == 1 ? char32_t(out[0]) : 0;
}

// The character's UTF-16 units straight to Windows' conversion.
int Cp932Of(char32_t c) {
  wchar_t units[2];
  int count = 1;
  if (c >= 0x10000) {
    units[0] = wchar_t(0xD800 + ((c - 0x10000) >> 10));
    units[1] = wchar_t(0xDC00 + ((c - 0x10000) & 0x3FF));
    count = 2;
  } else {
    units[0] = wchar_t(c);
  }
  char sjis[2];
  BOOL used_default = FALSE;
  const int size = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, units, count, sjis, 2, nullptr, &used_default);
  if (size <= 0 || used_default) return -1;
  const auto byte = [&](int i) { return static_cast<unsigned char>(sjis[i]); };
  return size == 2 ? byte(0) << 8 | byte(1) : byte(0);
}

}  // namespace platform
