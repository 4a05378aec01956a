// A locale's long time format, made fit to write a duration rather than a
// time of day.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// `time_format` (the locale's T_FMT) with %r spelled out as the locale's
// 12-hour format `twelve_hour_format` (T_FMT_AMPM; the C library's own when
// empty), and without its time zone (%Z, %z): a duration has none. For a
// duration of a day or more, the AM/PM marker (%p, %P) goes too, since it
// would make the hours read as a time of day, and a 12-hour hour (%I, %l)
// becomes the 24-hour one (%H, %k), which goes on counting past 23.
//
// What is dropped takes with it the spaces that joined it to the rest, and
// any punctuation that was all that stood between it and its neighbour.
std::string DurationFormat(std::string_view time_format, std::string_view twelve_hour_format,
                           bool day_or_more);

}  // namespace platform
