// The machine's own clocks.
#pragma once

#include <time.h>

#include <chrono>
#include <cstdint>
#include <ctime>

#include "platform/platform.h"

namespace platform {

class SystemClock : public Clock {
 public:
  std::tm LocalNow() override {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
  }
  // The length of a game: immune to the calendar clock being set and to
  // midnight, and counting the time a laptop sleeps with the game on screen.
  std::int64_t MonotonicNanoseconds() override {
#if defined(__linux__)
    // Linux's monotonic clock (steady_clock) stops while the machine is
    // suspended; its boot clock goes on.
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
#else
    // Elsewhere the steady clock: the browser build's C library declares
    // CLOCK_BOOTTIME but cannot read it.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
#endif
  }
};

}  // namespace platform
