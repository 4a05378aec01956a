// The user's date and time formats in a browser: the page's own locale, from
// its Intl.DateTimeFormat (browser_locale.js).
#include "platform/host.h"
#include "platform/text_codec.h"

extern "C" {
// Write the text as UTF-8 into `out` (at most `size` bytes with the final
// NUL) and return its length, or -1 when the browser could not format it.
int uzu15_intl_short_date(int year, int month, int day, char* out, int size);
int uzu15_intl_duration(double hours, int minutes, int seconds, char* out, int size);
}

namespace platform {
namespace {

// The browser's text as screen text, or nothing when the browser gave none or
// it holds a character code page 932 lacks.
std::optional<std::string> ScreenText(int length, const char* utf8) {
  if (length < 0) return std::nullopt;
  return WholeCp932FromUtf8(std::string_view(utf8, static_cast<std::size_t>(length)));
}

}  // namespace

std::optional<std::string> LocaleShortDate(const std::tm& date) {
  char buf[128];
  return ScreenText(uzu15_intl_short_date(date.tm_year + 1900, date.tm_mon + 1, date.tm_mday, buf, sizeof buf), buf);
}

std::optional<std::string> LocaleDuration(std::int64_t hours, int minutes, int seconds) {
  char buf[128];
  return ScreenText(uzu15_intl_duration(static_cast<double>(hours), minutes, seconds, buf, sizeof buf), buf);
}

}  // namespace platform
