// The date and time texts of locale_text.h in a named Windows locale, for
// the tests to try several; the program itself uses the user's.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace platform {

// `locale` is a locale name such as L"ja-JP"; nullptr is the user's.
std::string ShortDateTextIn(const wchar_t* locale, const std::tm& date);
std::string DurationTextIn(const wchar_t* locale, std::int64_t hours, int minutes, int seconds);

}  // namespace platform
