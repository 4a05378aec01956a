// The user's date and time formats as screen (Shift-JIS) text: a host
// service, implemented once per system (hosts/).
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace platform {

// The date in the user's short date format.
std::string ShortDateText(const std::tm& date);

// A duration written in the user's long time format, as a time of day with
// these hours, minutes and seconds would be. The hours do not wrap at 24.
std::string DurationText(std::int64_t hours, int minutes, int seconds);

}  // namespace platform
