// The program's timers, kept by the shared layer for every front end: a
// front end only waits until the next deadline.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/platform.h"

namespace platform {

class TimerQueue {
 public:
  explicit TimerQueue(Clock& clock) : clock_(clock) {}
  TimerQueue(const TimerQueue&) = delete;
  TimerQueue& operator=(const TimerQueue&) = delete;

  // A timer as platform.h's Timer describes it; it must not outlive the queue.
  std::unique_ptr<Timer> Start(int interval_ms, std::function<void()> tick);

  // The earliest deadline on the clock's monotonic nanoseconds; -1 with no
  // timer running.
  std::int64_t NextDeadline() const;
  // Ticks every timer whose deadline has come, earliest first. Ticks missed
  // while the program was busy or suspended are not made up: a late timer
  // ticks once and keeps its beat from then.
  void FireDue();

 private:
  class Entry;
  Clock& clock_;
  std::vector<Entry*> timers_;
};

// How long a front end waits, at `now_ns`, for `deadline_ns` (NextDeadline),
// in whole milliseconds: rounded up, since waking before the deadline would
// only wait again, and below `forever`, the platform's wait without end,
// which is the wait without a deadline.
std::int64_t WaitMilliseconds(std::int64_t deadline_ns, std::int64_t now_ns, std::int64_t forever);

}  // namespace platform
