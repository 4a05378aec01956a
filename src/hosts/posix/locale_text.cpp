#include "platform/locale_text.h"

#include <langinfo.h>

#include "hosts/posix/locale_codec.h"

namespace platform {
namespace {

std::string Format(const char* format, const std::tm& when) {
  char buf[256];
  const std::size_t n = std::strftime(buf, sizeof buf, format, &when);
  return Cp932FromLocale(std::string_view(buf, n));
}

std::string LongTimeText(const std::tm& when) {
  const char* format = nl_langinfo(T_FMT);
  return Format(*format ? format : "%H:%M:%S", when);
}

// Whether the locale writes 13 o'clock as something other than 13.
bool TwelveHourClock() {
  std::tm probe{};
  probe.tm_hour = 13;
  return LongTimeText(probe).find("13") == std::string::npos;
}

}  // namespace

std::string ShortDateText(const std::tm& date) { return Format(nl_langinfo(D_FMT), date); }

std::string DurationText(std::int64_t hours, int minutes, int seconds) {
  // On a 12-hour clock the C library writes an hour h past noon as h - 12
  // with the PM text, so a duration of a day or more is handed over 12 hours
  // later to show its own hour count: 25 hours read "25:00:00 PM", and 24
  // hours never read like 12.
  if (hours >= 24 && TwelveHourClock()) hours += 12;
  std::tm duration{};
  duration.tm_hour = static_cast<int>(hours);
  duration.tm_min = minutes;
  duration.tm_sec = seconds;
  return LongTimeText(duration);
}

}  // namespace platform
