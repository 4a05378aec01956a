// How long a game took, as the player reads it: the duration written the way
// the locale writes a time of day.
#pragma once

#include <cstdint>
#include <string>

// The time between two readings of the monotonic clock, in whole
// milliseconds rounded to the nearest.
std::int64_t ElapsedMilliseconds(std::int64_t start_ns, std::int64_t end_ns);

// The locale's long time format applied to the duration as if it were a time
// of day (see platform::DurationText), completed seconds only, as screen
// (Shift-JIS) text. The hours do not wrap at 24.
std::string ElapsedTimeText(std::int64_t milliseconds);
