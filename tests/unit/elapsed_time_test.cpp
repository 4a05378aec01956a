// The time a game took, as the completion screen shows it after
// "完成しました !", in the user's locale.
#include "puzzle/puzzle_game.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "frontends/headless/headless_platform.h"
#include "support/program.h"
#include "support/test_locale.h"
#include "support/capabilities.h"

namespace {

constexpr std::int64_t kMs = 1'000'000;  // nanoseconds
constexpr std::int64_t kSecond = 1000 * kMs;
constexpr std::int64_t kHour = 3600 * kSecond;

TEST(ElapsedTime, CompletionShowsTheGameLengthInTheLocalesTimeFormat) {
  if (!test_support::kLocaleTables) GTEST_SKIP() << "no locale tables in this C library";
  struct Case {
    test_support::TestLocale locale;
    int start_hour, start_minute;  // the time of day the game is dealt
    std::int64_t played_ns;
    std::string shown;
  };
  const Case cases[] = {
      {"C", 9, 0, 125'000 * kMs, "00:02:05"},
      {"en_US.UTF-8", 9, 0, 125'000 * kMs, "12:02:05 AM"},
      {"ja_JP.UTF-8", 9, 0, 125'000 * kMs, "00時02分05秒"},
      {"de_DE.UTF-8", 9, 0, 125'000 * kMs, "00:02:05"},
      // Rounded to the nearest millisecond, then completed seconds only.
      {"C", 9, 0, 124'999'600'000, "00:02:05"},
      {"C", 9, 0, 124'999'400'000, "00:02:04"},
      {"C", 9, 0, 125'999 * kMs, "00:02:05"},
      // The calendar clock wraps at midnight; the length of the game does not.
      {"C", 23, 59, 120 * kSecond, "00:02:00"},
      {"en_US.UTF-8", 23, 59, 120 * kSecond, "12:02:00 AM"},
      // Past noon on the 12-hour clock; past a day, the hours count on.
      {"en_US.UTF-8", 9, 0, 13 * kHour + 5 * kSecond, "01:00:05 PM"},
      {"C", 9, 0, 25 * kHour + 5 * kSecond, "25:00:05"},
      {"ja_JP.UTF-8", 9, 0, 25 * kHour + 5 * kSecond, "25時00分05秒"},
      // From a day on, a 12-hour clock's AM/PM would read as a time of day:
      // the hours are counted in full without it.
      {"en_US.UTF-8", 9, 0, 24 * kHour, "24:00:00"},
      {"en_US.UTF-8", 9, 0, 25 * kHour + 5 * kSecond, "25:00:05"},
      {"zh_HK.UTF-8", 9, 0, 13 * kHour + 5 * kSecond, "下午 01時00分05秒"},
      {"zh_HK.UTF-8", 9, 0, 25 * kHour + 5 * kSecond, "25時00分05秒"},
      {"sq_AL.UTF-8", 9, 0, 125'000 * kMs, "12:02:05.PD"},
      {"sq_AL.UTF-8", 9, 0, 25 * kHour + 5 * kSecond, "25:00:05"},
      // A duration has no time zone, whatever the locale's time of day shows.
      {"en_IN.UTF-8", 9, 0, 125'000 * kMs, "12:02:05 AM"},
      {"nb_NO.UTF-8", 9, 0, 125'000 * kMs, "kl. 00.02"},
      // Saudi Arabia's times are in ASCII digits, so in its own format.
      {"ar_SA.UTF-8", 9, 0, 125'000 * kMs, " 0:02:05"},
      // What code page 932 cannot show in full (Persian digits, Devanagari
      // AM/PM) is shown as a whole the way the C locale writes it.
      {"fa_IR.UTF-8", 9, 0, 125'000 * kMs, "00:02:05"},
      {"fa_IR.UTF-8", 9, 0, 25 * kHour + 5 * kSecond, "25:00:05"},
      {"hi_IN.UTF-8", 9, 0, 125'000 * kMs, "00:02:05"},
      {"hi_IN.UTF-8", 9, 0, 25 * kHour + 5 * kSecond, "25:00:05"},
      // The time is written in LC_TIME's language and character set, whatever
      // LC_CTYPE is.
      {{"C", "ja_JP.UTF-8"}, 9, 0, 125'000 * kMs, "00時02分05秒"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale.Name() + ", " + std::to_string(c.played_ns) + " ns");
    test_support::Program program;
    test_support::CLocaleAfterwards c_locale_afterwards;
    ASSERT_TRUE(c.locale.Set()) << c.locale.Name() << " is not installed";
    program.platform.clock.now =
        platform::HeadlessClock::Date(2026, 12, 15, c.start_hour, c.start_minute, 0);
    program.Type(" RUN\r");
    PuzzleGame& game = program.form.Game();
    // One slide of tile 15 from the goal.
    game.Arrange({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0, 15});
    program.Type("x");
    program.platform.AdvanceNanoseconds(c.played_ns);
    program.Type("15\r");

    EXPECT_EQ(test_support::RowText(program.MainWindow().Image(), 13), "★完成しました !" + c.shown);
  }
}

}  // namespace
