/*
 * Converts by way of UTF-16, asking Windows for the length before each of the two conversions.
 */
#include <windows.h>

#include "support/cp932_text.h"

namespace test_support {

std::string Utf8FromCp932(std::string_view sjis) {
  // MultiByteToWideChar fails on a length of 0, which would make empty text read as "(not
  // Shift-JIS)".
  if (sjis.empty()) return {};
  const int length = static_cast<int>(sjis.size());
  // The flag makes invalid bytes fail the call instead of being replaced.
  const int wide = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, sjis.data(), length, nullptr, 0);
  if (wide <= 0) return "(not Shift-JIS)";
  std::wstring utf16(static_cast<std::size_t>(wide), L'\0');
  MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, sjis.data(), length, utf16.data(), wide);
  std::string out(WideCharToMultiByte(CP_UTF8, 0, utf16.data(), wide, nullptr, 0, nullptr, nullptr), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), wide, out.data(), static_cast<int>(out.size()), nullptr, nullptr);
  return out;
}

}  // namespace test_support
