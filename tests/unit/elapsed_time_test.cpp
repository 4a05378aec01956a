// The time a game took, as the completion screen shows it after
// "完成しました !", in the user's locale.
#include "puzzle/puzzle_game.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <string>

#include "frontends/headless/headless_platform.h"
#include "support/program.h"

namespace {

constexpr std::int64_t kMs = 1'000'000;  // nanoseconds
constexpr std::int64_t kSecond = 1000 * kMs;
constexpr std::int64_t kHour = 3600 * kSecond;

// Puts the locale back for the tests that follow, whatever happens.
struct LocaleGuard {
  ~LocaleGuard() { std::setlocale(LC_ALL, "C"); }
};

TEST(ElapsedTime, CompletionShowsTheGameLengthInTheLocalesTimeFormat) {
  struct Case {
    const char* locale;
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
      {"en_US.UTF-8", 9, 0, 24 * kHour, "24:00:00 PM"},
      {"en_US.UTF-8", 9, 0, 25 * kHour + 5 * kSecond, "25:00:05 PM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + ", " + std::to_string(c.played_ns) + " ns");
    test_support::Program program;
    LocaleGuard guard;
    ASSERT_NE(std::setlocale(LC_ALL, c.locale), nullptr) << c.locale << " is not installed";
    program.platform.clock.now =
        platform::HeadlessClock::Date(2026, 12, 15, c.start_hour, c.start_minute, 0);
    program.Type(" ");
    PuzzleGame& game = program.form.Game();
    game.StartGame();
    // One slide of tile 15 from the goal.
    game.Board.Cells = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0, 15};
    program.Type("x");
    program.platform.AdvanceNanoseconds(c.played_ns);
    program.Type("15\r");

    EXPECT_EQ(test_support::RowText(program.MainWindow().Image(), 13), "★完成しました !" + c.shown);
  }
}

}  // namespace
