// The user's date and time texts from the C library's locales.

#include <langinfo.h>
#include <locale.h>

#include <clocale>
#include <optional>

#include "hosts/posix/duration_format.h"
#include "hosts/posix/locale_codec.h"
#include "platform/host.h"

namespace platform {
namespace {

// The dates and times of one locale, in its own character set. A user may
// take LC_TIME from one locale and LC_CTYPE from another (LANG=C
// LC_TIME=ja_JP.UTF-8): the month names and AM/PM texts of LC_TIME are in the
// character set of LC_TIME's locale, not in LC_CTYPE's.
class TimeLocale {
 public:
  explicit TimeLocale(const char* name)
      : locale_(newlocale(LC_CTYPE_MASK | LC_TIME_MASK, name, locale_t(0))) {}
  ~TimeLocale() {
    if (locale_ != locale_t(0)) freelocale(locale_);
  }
  TimeLocale(const TimeLocale&) = delete;
  TimeLocale& operator=(const TimeLocale&) = delete;

  bool Exists() const { return locale_ != locale_t(0); }
  const char* Info(nl_item item) const { return nl_langinfo_l(item, locale_); }

  // `when` written in `format` as screen text; nothing when it comes out
  // empty or too long, or has a character code page 932 lacks.
  std::optional<std::string> ScreenText(const std::string& format, const std::tm& when) const {
    char buf[256];
    const std::size_t n = strftime_l(buf, sizeof buf, format.c_str(), &when, locale_);
    if (n == 0) return std::nullopt;
    return Cp932FromCodeset(std::string_view(buf, n), Info(CODESET));
  }

 private:
  locale_t locale_;
};

// `when` in the format `format_of` makes for the user's LC_TIME locale when
// all of that text has a code page 932 form.
template <class FormatOf>
std::optional<std::string> ScreenText(FormatOf format_of, const std::tm& when) {
  const TimeLocale user(std::setlocale(LC_TIME, nullptr));
  if (!user.Exists()) return std::nullopt;
  return user.ScreenText(format_of(user), when);
}

}  // namespace

std::optional<std::string> LocaleShortDate(const std::tm& date) {
  return ScreenText([](const TimeLocale& locale) { return std::string(locale.Info(D_FMT)); }, date);
}

std::optional<std::string> LocaleDuration(std::int64_t hours, int minutes, int seconds) {
  std::tm duration{};
  duration.tm_hour = static_cast<int>(hours);
  duration.tm_min = minutes;
  duration.tm_sec = seconds;
  return ScreenText(
      [&](const TimeLocale& locale) {
        return DurationFormat(locale.Info(T_FMT), locale.Info(T_FMT_AMPM), hours >= 24);
      },
      duration);
}

}  // namespace platform
