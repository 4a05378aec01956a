// Screen (Shift-JIS) text back to UTF-8, for reading what a screen shows:
// the system's own converter (iconv, or Windows' code page 932).
#pragma once

#include <string>
#include <string_view>

namespace test_support {

// "(not Shift-JIS)" where the bytes are no Shift-JIS text.
std::string Utf8FromCp932(std::string_view sjis);

}  // namespace test_support
