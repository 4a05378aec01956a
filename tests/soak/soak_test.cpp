// A long random session through the headless program: 200 000 events, every
// byte as a key, pointer moves and clicks while the help window is open, and
// time passing, with the run's invariants checked after each event.
//
// UZU15_SOAK_SEED=N replays another session.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "soak/run_harness.h"

namespace {

constexpr long kEvents = 200'000;
constexpr int kGamesForMemory = 100;
constexpr long kMemorySlack = 1 << 20;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

long ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

std::uint64_t Seed() {
  const char* text = std::getenv("UZU15_SOAK_SEED");
  return text ? std::strtoull(text, nullptr, 10) : 20261215;
}

TEST(Soak, RandomSessionKeepsEveryInvariant) {
  const std::uint64_t seed = Seed();
  soak::RandomEvents events(seed);
  long fed = 0;
  const soak::RunHarness::Source source = [&](bool help_open) -> std::optional<soak::Event> {
    if (fed == kEvents) return std::nullopt;
    ++fed;
    return events.Next(help_open);
  };

  // A game ends when the next begins; resident memory is read as game 2
  // and game 101 begin.
  int games = 0, solved = 0, help_opened = 0;
  long after_first_game = 0, after_hundredth_game = 0;
  TInputMode last_mode = imTitle;
  bool help_was_open = false;
  const soak::RunHarness::Observer observer = [&](TForm1& form) {
    if (form.Mode() == imReady && last_mode != imReady) {
      ++games;
      if (games == 2) after_first_game = ResidentBytes();
      if (games == kGamesForMemory + 1) after_hundredth_game = ResidentBytes();
    }
    const bool completed = form.Mode() == imRetryQuestion && last_mode == imMoveEntry &&
                           form.Game().Board().IsSolved();
    if (completed) ++solved;
    const bool help_open = form.Help().Form2() != nullptr;
    if (help_open && !help_was_open) ++help_opened;
    help_was_open = help_open;
    last_mode = form.Mode();
  };

  soak::RunHarness harness;
  const std::string broken = harness.Play(source, observer);
  EXPECT_EQ(broken, "") << "seed " << seed;
  EXPECT_EQ(fed, kEvents) << "seed " << seed;

  // The session must have gone everywhere it is meant to test.
  EXPECT_GT(games, kGamesForMemory) << "seed " << seed;
  EXPECT_GT(solved, 10) << "seed " << seed;
  EXPECT_GT(help_opened, 10) << "seed " << seed;
  EXPECT_GT(harness.ProgramsStarted(), 1) << "seed " << seed;
  std::printf("%ld events: %d games, %d solved, help opened %d times, %d programs\n", fed, games,
              solved, help_opened, harness.ProgramsStarted());

  // ASan keeps freed blocks in quarantine, so resident memory says nothing
  // there; LeakSanitizer checks that build instead.
  if (!kAddressSanitizer) {
    std::printf("resident after game 1: %ld KiB, after game %d: %ld KiB\n", after_first_game / 1024,
                kGamesForMemory, after_hundredth_game / 1024);
    EXPECT_LE(std::labs(after_hundredth_game - after_first_game), kMemorySlack) << "seed " << seed;
  }
}

}  // namespace
