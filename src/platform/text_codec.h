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

// One character's Shift-JIS bytes (one or two); empty when the code page
// lacks it or it is a surrogate, no character at all.
std::string Cp932FromCodePoint(char32_t c);

// The whole text in code page 932; nothing when any character of it is one
// the code page lacks, or is malformed.
std::optional<std::string> WholeCp932FromUtf8(std::string_view utf8);

}  // namespace platform
