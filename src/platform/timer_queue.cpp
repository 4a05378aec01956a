/*
 * Keeps a list of plain pointers that an Entry joins when built and leaves when destroyed, so
 * dropping the pointer from Start stops the timer; FireDue then picks due entries from that list
 * by deadline.
 */
#include "platform/timer_queue.h"

#include <algorithm>

namespace platform {

std::int64_t WaitMilliseconds(std::int64_t deadline_ns, std::int64_t now_ns, std::int64_t forever) {
  if (deadline_ns < 0) return forever;
  const std::int64_t left = std::max<std::int64_t>(0, deadline_ns - now_ns);
  // With 1,500,000 ns left this gives 2 ms; the cap keeps a distant deadline from being taken for
  // `forever`.
  return std::min<std::int64_t>((left + 999'999) / 1'000'000, forever - 1);
}

class TimerQueue::Entry : public Timer {
 public:
  Entry(TimerQueue& queue, int interval_ms, std::function<void()> tick) : queue_(queue), tick_(std::move(tick)) {
    SetInterval(interval_ms);
    queue_.timers_.push_back(this);
  }
  ~Entry() override { std::erase(queue_.timers_, this); }

  void SetInterval(int ms) override {
    const std::int64_t ns = std::int64_t{ms} * 1'000'000;
    // Setting the same interval again leaves the running deadline alone. The initial -1 equals no
    // whole number of milliseconds, so the constructor's call gets through.
    if (ns == interval_ns_) return;
    interval_ns_ = ns;
    deadline_ns_ = queue_.clock_.MonotonicNanoseconds() + ns;
  }

  TimerQueue& queue_;
  std::function<void()> tick_;
  std::int64_t interval_ns_ = -1, deadline_ns_ = 0;
};

std::unique_ptr<Timer> TimerQueue::Start(int interval_ms, std::function<void()> tick) {
  return std::make_unique<Entry>(*this, interval_ms, std::move(tick));
}

std::int64_t TimerQueue::NextDeadline() const {
  std::int64_t next = -1;
  for (const Entry* t : timers_) {
    if (next < 0 || t->deadline_ns_ < next) next = t->deadline_ns_;
  }
  return next;
}

void TimerQueue::FireDue() {
  const std::int64_t now = clock_.MonotonicNanoseconds();
  constexpr std::int64_t kMillisecond = 1'000'000;
  // A tick may start, stop or re-time timers, so look again after each one.
  for (;;) {
    Entry* due = nullptr;
    for (Entry* t : timers_) {
      if (t->deadline_ns_ <= now && (!due || t->deadline_ns_ < due->deadline_ns_)) due = t;
    }
    if (!due) return;
    // Set before the tick, so that an interval set by the tick stands. With a 10 ms interval, a
    // deadline at 100 ms and `now` at 135, the next is 136, not 110: past `now`, so this loop does
    // not pick the timer again for the beats it missed.
    due->deadline_ns_ = std::max(due->deadline_ns_ + due->interval_ns_, now + kMillisecond);
    due->tick_();
  }
}

}  // namespace platform
