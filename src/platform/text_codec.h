// Screen text is Shift-JIS (code page 932): one byte, one column. This turns
// the program's UTF-8 literals and typed text into it, character by
// character through the host's code page (host.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// What becomes of a character code page 932 lacks.
enum class Unmapped { kQuestionMark, kDropped };

std::string Cp932FromUtf8(std::string_view utf8, Unmapped unmapped = Unmapped::kQuestionMark);

// The whole text in code page 932; nothing when any character of it is one
// the code page lacks, or is malformed.
std::optional<std::string> WholeCp932FromUtf8(std::string_view utf8);

}  // namespace platform
