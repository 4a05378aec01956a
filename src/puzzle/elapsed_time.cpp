/*
 * Turns clock readings into rounded milliseconds, and milliseconds into duration text.
 */
#include "puzzle/elapsed_time.h"

#include "platform/locale_text.h"

namespace {

constexpr std::int64_t kNanosecondsPerMillisecond = 1'000'000;

}  // namespace

std::int64_t ElapsedMilliseconds(std::int64_t start_ns, std::int64_t end_ns) {
  // Adding half a millisecond before dividing rounds 1,500,000 ns up to 2 ms.
  return (end_ns - start_ns + kNanosecondsPerMillisecond / 2) / kNanosecondsPerMillisecond;
}

std::string ElapsedTimeText(std::int64_t milliseconds) {
  const std::int64_t seconds = milliseconds / 1000;
  // 3,725,000 ms gives 1, 2 and 5.
  return platform::DurationText(seconds / 3600, static_cast<int>(seconds / 60 % 60),
                                static_cast<int>(seconds % 60));
}
