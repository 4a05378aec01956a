// Windows' own texts (UTF-16) as screen (Shift-JIS) text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The text in code page 932, or nothing when it has a character the code
// page lacks.
std::optional<std::string> Cp932FromUtf16(std::wstring_view text);

}  // namespace platform
