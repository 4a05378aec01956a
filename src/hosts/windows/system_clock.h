// The machine's own clocks on Windows.
#pragma once

#include "platform/platform.h"

namespace platform {

class SystemClock : public Clock {
 public:
  SystemClock();
  std::tm LocalNow() override;
  // The performance counter, which goes on counting while the machine
  // sleeps (QueryUnbiasedInterruptTime would not): a game left over night
  // took all night.
  std::int64_t MonotonicNanoseconds() override;

 private:
  std::int64_t ticks_per_second_;
};

}  // namespace platform
