// Text the C library writes in a locale's own character set, as screen
// (Shift-JIS) text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// `text` in the character set `codeset` (a locale's CODESET), in code page
// 932; nothing when any of its characters has no code page 932 form, or the
// text is not valid in `codeset`.
std::optional<std::string> Cp932FromCodeset(std::string_view text, const char* codeset);

}  // namespace platform
