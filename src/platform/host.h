// What each host (hosts/<system>/) supplies, and all it supplies: code page
// 932 for one character, the user's date and time texts, and the clock. What
// is the same on every system is built on these once, in platform/
// (text_codec.h, locale_text.h). The game never calls them itself.
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "platform/platform.h"

namespace platform {

// The Shift-JIS form of one character beyond ASCII (U+0080 on, never a
// surrogate): a byte, or lead << 8 | trail; -1 when code page 932 lacks it.
int Cp932Of(char32_t c);
// The other way: the character of a code beyond ASCII (a byte, or
// lead << 8 | trail); 0 where the code page has none. The page reads the
// screen's text back with it for assistive technology.
char32_t CodePointOfCp932(int code);

// The user's short date and a duration in the user's long time format (see
// locale_text.h) as Shift-JIS text; nothing when the user's settings give no
// text, or give one with a character code page 932 lacks.
std::optional<std::string> LocaleShortDate(const std::tm& date);
std::optional<std::string> LocaleDuration(std::int64_t hours, int minutes, int seconds);

// Whether the user reads Japanese: the browser's language on a page, the
// locale's messages on a desktop. What is said of the screen beyond its own
// text (speech.h) is then in Japanese, else in English.
bool UserReadsJapanese();

// The machine's own clocks.
std::unique_ptr<Clock> MakeSystemClock();

}  // namespace platform
