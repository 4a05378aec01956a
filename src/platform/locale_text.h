// The user's date and time formats, from the C library's locale (the program
// calls setlocale(LC_ALL, "") once at start), as screen text.
#pragma once

#include <ctime>
#include <string>

namespace platform {

// The locale's short date format (D_FMT).
std::string ShortDateText(const std::tm& when);
// The locale's long time format (T_FMT, or %H:%M:%S where the locale has none).
std::string LongTimeText(const std::tm& when);

}  // namespace platform
