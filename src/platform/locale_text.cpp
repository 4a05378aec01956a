/*
 * Writes dates and durations as text, taking the host's version when there is one and the C format
 * otherwise.
 */
#include "platform/locale_text.h"

#include <cstdio>

#include "platform/host.h"

namespace platform {

std::string CShortDateText(const std::tm& date) {
  char buf[32];
  // tm_mon counts from 0 and tm_year from 1900, so 11 and 126 print as 12 and 26.
  std::snprintf(buf, sizeof buf, "%02d/%02d/%02d", date.tm_mon + 1, date.tm_mday, (date.tm_year + 1900) % 100);
  return buf;
}

std::string CDurationText(std::int64_t hours, int minutes, int seconds) {
  char buf[48];
  // The width is only a minimum: 100 hours print as 100:00:00.
  std::snprintf(buf, sizeof buf, "%02lld:%02d:%02d", static_cast<long long>(hours), minutes, seconds);
  return buf;
}

std::string ShortDateText(const std::tm& date) { return LocaleShortDate(date).value_or(CShortDateText(date)); }

std::string DurationText(std::int64_t hours, int minutes, int seconds) {
  return LocaleDuration(hours, minutes, seconds).value_or(CDurationText(hours, minutes, seconds));
}

}  // namespace platform
