// Windows' wide strings from the program's UTF-8.
#pragma once

#include <windows.h>

#include <string>

namespace platform {

// The first call only measures, the second fills a string of exactly that size. Empty text returns
// early, since MultiByteToWideChar rejects a length of 0.
inline std::wstring Utf16FromUtf8(const std::string& text) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  std::wstring out(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0)),
                   L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), length, out.data(), static_cast<int>(out.size()));
  return out;
}

}  // namespace platform
