// The Windows host services: the user's date and time formats through
// GetDateFormatEx/GetTimeFormatEx, and the monotonic clock. (Code page 932,
// through Windows' own tables here, is tested with every host's in
// unit/text_codec_test.cpp.)
#include <gtest/gtest.h>
#include <windows.h>

#include <clocale>
#include <string>

#include "hosts/windows/system_clock.h"
#include "hosts/windows/user_formats.h"
#include "platform/locale_text.h"

namespace {

std::tm Date(int year, int month, int day) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  return t;
}

// What Windows (here Wine) writes for each locale, brought to Shift-JIS; a
// text with a character code page 932 lacks falls back to the C format
// ("12/15/26", "00:02:05").
TEST(WindowsLocaleText, ShortDateInTheLocalesFormat) {
  const struct {
    const wchar_t* locale;
    std::string shown;
  } cases[] = {
      {L"en-US", "12/15/2026"},
      {L"ja-JP", "2026/12/15"},
      {L"de-DE", "15.12.2026"},
      // Arabic marks the direction of each part with U+200F.
      {L"ar-EG", "12/15/26"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(platform::ShortDateTextIn(c.locale, Date(2026, 12, 15)), c.shown);
  }
}

TEST(WindowsLocaleText, DurationInTheLocalesLongTimeFormat) {
  const struct {
    const wchar_t* locale;
    std::int64_t hours;
    int minutes, seconds;
    std::string shown;
  } cases[] = {
      {L"en-US", 0, 2, 5, "12:02:05 AM"},
      {L"ja-JP", 0, 2, 5, "0:02:05"},
      {L"de-DE", 0, 2, 5, "00:02:05"},
      {L"en-US", 13, 0, 5, "1:00:05 PM"},
      {L"ja-JP", 13, 0, 5, "13:00:05"},
      // From a day on, the whole hour count and no AM/PM marker.
      {L"en-US", 24, 0, 0, "24:00:00"},
      {L"en-US", 25, 0, 5, "25:00:05"},
      {L"ja-JP", 25, 0, 5, "25:00:05"},
      {L"de-DE", 100, 59, 59, "100:59:59"},
      // A marker before the time goes with the space after it.
      {L"ko-KR", 0, 2, 5, "AM 12:02:05"},
      {L"ko-KR", 25, 0, 5, "25:00:05"},
      // Greek letters are in code page 932; the Arabic marker is not.
      {L"el-GR", 0, 2, 5, "12:02:05 \x83\xce.\x83\xca."},
      {L"ar-EG", 0, 2, 5, "00:02:05"},
      {L"ar-EG", 25, 0, 5, "25:00:05"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(platform::DurationTextIn(c.locale, c.hours, c.minutes, c.seconds), c.shown);
  }
}

// Until the program takes up the user's locale the texts are the C
// locale's, as the golden images show them.
TEST(WindowsLocaleText, CLocaleUntilTheUsersIsChosen) {
  ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
  EXPECT_EQ(platform::ShortDateText(Date(2026, 12, 15)), "12/15/26");
  EXPECT_EQ(platform::DurationText(0, 2, 5), "00:02:05");
  EXPECT_EQ(platform::DurationText(25, 0, 5), "25:00:05");
  ASSERT_NE(std::setlocale(LC_ALL, ""), nullptr);
  EXPECT_EQ(platform::ShortDateText(Date(2026, 12, 15)), platform::ShortDateTextIn(nullptr, Date(2026, 12, 15)));
  EXPECT_EQ(platform::DurationText(0, 2, 5), platform::DurationTextIn(nullptr, 0, 2, 5));
  std::setlocale(LC_ALL, "C");
}

TEST(WindowsSystemClock, MonotonicNanosecondsAdvanceWithTime) {
  platform::SystemClock clock;
  const std::int64_t before = clock.MonotonicNanoseconds();
  const std::tm local = clock.LocalNow();
  // Busy for 50 ms by the clock itself would prove nothing; by the tick count
  // it measures the clock against another one.
  const std::int64_t start_ticks = static_cast<std::int64_t>(::GetTickCount64());
  while (static_cast<std::int64_t>(::GetTickCount64()) - start_ticks < 50) {
  }
  const std::int64_t after = clock.MonotonicNanoseconds();
  EXPECT_GE(after - before, 40'000'000);
  EXPECT_LT(after - before, 5'000'000'000);
  EXPECT_GE(local.tm_year, 2020 - 1900);
  EXPECT_GE(local.tm_mday, 1);
}

}  // namespace
