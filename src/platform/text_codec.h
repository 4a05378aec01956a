// Screen text is Shift-JIS (code page 932): one byte, one column. These turn
// the program's UTF-8 literals, typed text and the locale's date and time
// texts into it. A character code page 932 lacks becomes "?".
#pragma once

#include <string>
#include <string_view>

namespace platform {

// What becomes of a character code page 932 lacks.
enum class Unmapped { kQuestionMark, kDropped };

std::string Cp932FromUtf8(std::string_view utf8, Unmapped unmapped = Unmapped::kQuestionMark);
// From the current C locale's multibyte codeset (LC_CTYPE).
std::string Cp932FromLocale(std::string_view text);

}  // namespace platform
