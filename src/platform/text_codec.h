// Screen text is Shift-JIS (code page 932): one byte, one column. This turns
// the program's UTF-8 literals and typed text into it: a host service,
// implemented once per system (hosts/).
#pragma once

#include <string>
#include <string_view>

namespace platform {

// What becomes of a character code page 932 lacks.
enum class Unmapped { kQuestionMark, kDropped };

std::string Cp932FromUtf8(std::string_view utf8, Unmapped unmapped = Unmapped::kQuestionMark);

}  // namespace platform
