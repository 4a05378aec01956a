// UTF-8, the encoding of the program's own texts and of typed text.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Decodes the character at text[i] and moves i past it; a malformed
// sequence decodes as U+FFFD, so that it is shown as "?" rather than dropped
// silently.
char32_t NextCodePoint(std::string_view text, std::size_t& i);

std::string Utf8FromCodePoint(char32_t c);

}  // namespace platform
