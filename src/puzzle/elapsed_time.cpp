#include "puzzle/elapsed_time.h"

#include <ctime>

#include "platform/locale_text.h"

namespace {

constexpr std::int64_t kNanosecondsPerMillisecond = 1'000'000;

// Whether the locale writes 13 o'clock as something other than 13.
bool TwelveHourClock() {
  std::tm probe{};
  probe.tm_hour = 13;
  return platform::LongTimeText(probe).find("13") == std::string::npos;
}

}  // namespace

std::int64_t ElapsedMilliseconds(std::int64_t start_ns, std::int64_t end_ns) {
  return (end_ns - start_ns + kNanosecondsPerMillisecond / 2) / kNanosecondsPerMillisecond;
}

std::string ElapsedTimeText(std::int64_t milliseconds) {
  const std::int64_t seconds = milliseconds / 1000;
  std::int64_t hours = seconds / 3600;
  // On a 12-hour clock the C library writes an hour h past noon as h - 12
  // with the PM text, so a game of a day or more is handed over 12 hours
  // later to show its own hour count: 25 hours read "25:00:00 PM", and 24
  // hours never read like 12.
  if (hours >= 24 && TwelveHourClock()) hours += 12;
  std::tm duration{};
  duration.tm_hour = static_cast<int>(hours);
  duration.tm_min = static_cast<int>(seconds / 60 % 60);
  duration.tm_sec = static_cast<int>(seconds % 60);
  return platform::LongTimeText(duration);
}
