// The user's date and time formats in a browser: the page's own locale, from
// its Intl.DateTimeFormat (browser_locale.js).
#include "platform/locale_text.h"

#include <cstdio>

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
// it holds a character code page 932 lacks: then the C format is shown, not
// a "?" in the middle of a date.
bool ScreenText(int length, const char* utf8, std::string& out) {
  if (length < 0) return false;
  const std::string_view text(utf8, static_cast<std::size_t>(length));
  out = Cp932FromUtf8(text, Unmapped::kDropped);
  return out == Cp932FromUtf8(text, Unmapped::kQuestionMark);
}

}  // namespace

std::string ShortDateText(const std::tm& date) {
  char buf[128];
  std::string text;
  if (ScreenText(uzu15_intl_short_date(date.tm_year + 1900, date.tm_mon + 1, date.tm_mday, buf, sizeof buf), buf,
                 text)) {
    return text;
  }
  std::snprintf(buf, sizeof buf, "%02d/%02d/%02d", date.tm_mon + 1, date.tm_mday, (date.tm_year + 1900) % 100);
  return buf;
}

std::string DurationText(std::int64_t hours, int minutes, int seconds) {
  char buf[128];
  std::string text;
  if (ScreenText(uzu15_intl_duration(static_cast<double>(hours), minutes, seconds, buf, sizeof buf), buf, text)) {
    return text;
  }
  std::snprintf(buf, sizeof buf, "%02lld:%02d:%02d", static_cast<long long>(hours), minutes, seconds);
  return buf;
}

}  // namespace platform
