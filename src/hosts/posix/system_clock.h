// The machine's own clocks.
#pragma once

#include <chrono>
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
  std::int64_t MonotonicNanoseconds() override {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
};

}  // namespace platform
