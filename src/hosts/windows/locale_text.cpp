// The user's formats come from Windows' regional settings (GetDateFormatEx,
// GetTimeFormatEx), written exactly as Windows writes them. As with the C
// library elsewhere, they are taken up only once the program has chosen the
// user's locale (setlocale(LC_ALL, "") at start); until then, and in the
// tests' fixture, the texts are the C locale's.
#include <windows.h>

#include <clocale>
#include <cstring>
#include <optional>

#include "hosts/windows/cp932.h"
#include "hosts/windows/user_formats.h"
#include "platform/host.h"
#include "platform/locale_text.h"

namespace platform {
namespace {

bool CLocale() {
  const char* name = std::setlocale(LC_TIME, nullptr);
  return name && std::strcmp(name, "C") == 0;
}

// The user's time format with the hour written as `hours` in full and no
// AM/PM marker: a time of day has no hour 25, so Windows cannot write one.
std::wstring WholeHoursFormat(const wchar_t* locale, std::int64_t hours) {
  wchar_t format[128];
  if (GetLocaleInfoEx(locale, LOCALE_STIMEFORMAT, format, 128) <= 0) return L"HH':'mm':'ss";
  const std::wstring picture = format;
  std::wstring out;
  for (std::size_t i = 0; i < picture.size();) {
    const wchar_t c = picture[i];
    std::size_t run = 1;
    while (c != L'\'' && i + run < picture.size() && picture[i + run] == c) ++run;
    if (c == L'\'') {
      // Quoted text, up to the closing quote, as it is.
      const std::size_t end = picture.find(L'\'', i + 1);
      const std::size_t stop = end == std::wstring::npos ? picture.size() : end + 1;
      out += picture.substr(i, stop - i);
      i = stop;
      continue;
    }
    if (c == L'h' || c == L'H') {
      std::wstring digits = std::to_wstring(hours);
      if (run >= 2 && digits.size() < 2) digits = L"0" + digits;
      out += L"'" + digits + L"'";
    } else if (c == L't') {
      // The marker goes with the space that parts it from the time.
      if (!out.empty() && out.back() == L' ') {
        out.pop_back();
      } else if (i + run < picture.size() && picture[i + run] == L' ') {
        ++run;
      }
    } else {
      out.append(run, c);
    }
    i += run;
  }
  return out;
}

std::optional<std::string> ShortDateIn(const wchar_t* locale, const std::tm& date) {
  SYSTEMTIME when{};
  when.wYear = static_cast<WORD>(date.tm_year + 1900);
  when.wMonth = static_cast<WORD>(date.tm_mon + 1);
  when.wDay = static_cast<WORD>(date.tm_mday);
  when.wDayOfWeek = static_cast<WORD>(date.tm_wday);
  wchar_t text[128];
  const int n = GetDateFormatEx(locale, DATE_SHORTDATE, &when, nullptr, text, 128, nullptr);
  return n > 0 ? Cp932FromUtf16(std::wstring_view(text, n - 1)) : std::nullopt;
}

std::optional<std::string> DurationIn(const wchar_t* locale, std::int64_t hours, int minutes, int seconds) {
  SYSTEMTIME when{};
  when.wHour = static_cast<WORD>(hours < 24 ? hours : 0);
  when.wMinute = static_cast<WORD>(minutes);
  when.wSecond = static_cast<WORD>(seconds);
  wchar_t text[128];
  int n;
  if (hours < 24) {
    n = GetTimeFormatEx(locale, 0, &when, nullptr, text, 128);
  } else {
    const std::wstring format = WholeHoursFormat(locale, hours);
    n = GetTimeFormatEx(locale, 0, &when, format.c_str(), text, 128);
  }
  return n > 0 ? Cp932FromUtf16(std::wstring_view(text, n - 1)) : std::nullopt;
}

}  // namespace

std::string ShortDateTextIn(const wchar_t* locale, const std::tm& date) {
  return ShortDateIn(locale, date).value_or(CShortDateText(date));
}

std::string DurationTextIn(const wchar_t* locale, std::int64_t hours, int minutes, int seconds) {
  return DurationIn(locale, hours, minutes, seconds).value_or(CDurationText(hours, minutes, seconds));
}

std::optional<std::string> LocaleShortDate(const std::tm& date) {
  if (CLocale()) return std::nullopt;
  return ShortDateIn(LOCALE_NAME_USER_DEFAULT, date);
}

std::optional<std::string> LocaleDuration(std::int64_t hours, int minutes, int seconds) {
  if (CLocale()) return std::nullopt;
  return DurationIn(LOCALE_NAME_USER_DEFAULT, hours, minutes, seconds);
}

}  // namespace platform
