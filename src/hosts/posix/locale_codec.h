// Text the C library writes in the locale's own character set, as screen
// (Shift-JIS) text.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// From the current C locale's multibyte codeset (LC_CTYPE). A character
// code page 932 lacks becomes "?".
std::string Cp932FromLocale(std::string_view text);

}  // namespace platform
