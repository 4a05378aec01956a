// The user's date and time formats as screen (Shift-JIS) text: the host's
// texts (host.h) where it has them, else the C locale's.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace platform {

// Both texts follow the locale of the user's dates and times (LC_TIME on a
// POSIX system). A text with a character code page 932 lacks is shown, as a
// whole, in the C locale's format instead ("12/15/26", "00:02:05"): never
// partly in question marks.

// The date in the user's short date format.
std::string ShortDateText(const std::tm& date);

// A duration written in the user's long time format, as a time of day with
// these hours, minutes and seconds would be, but without a time zone. The
// hours do not wrap at 24: from 24 hours on they are counted in full, and a
// 12-hour clock's AM/PM marker is left out, since it would make them read
// as a time of day.
std::string DurationText(std::int64_t hours, int minutes, int seconds);

// The same in the C locale's formats, "%m/%d/%y" and "%H:%M:%S" with the
// hours in full: what every host falls back to.
std::string CShortDateText(const std::tm& date);
std::string CDurationText(std::int64_t hours, int minutes, int seconds);

}  // namespace platform
