/*
 * Reads local time, and elapsed time from a tick counter whose rate the constructor fetches once
 * as the divisor.
 */
#include "hosts/windows/system_clock.h"

#include <windows.h>

#include "platform/host.h"

namespace platform {

SystemClock::SystemClock() {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  ticks_per_second_ = frequency.QuadPart;
}

std::tm SystemClock::LocalNow() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  std::tm local{};
  // std::tm counts years from 1900 and months from 0: March 2024 becomes 124 and 2.
  local.tm_year = now.wYear - 1900;
  local.tm_mon = now.wMonth - 1;
  local.tm_mday = now.wDay;
  local.tm_wday = now.wDayOfWeek;
  local.tm_hour = now.wHour;
  local.tm_min = now.wMinute;
  local.tm_sec = now.wSecond;
  // Negative means it is unknown whether daylight saving applies.
  local.tm_isdst = -1;
  return local;
}

std::int64_t SystemClock::MonotonicNanoseconds() {
  LARGE_INTEGER count;
  QueryPerformanceCounter(&count);
  // Whole seconds and the rest apart, so that the product cannot overflow.
  const std::int64_t seconds = count.QuadPart / ticks_per_second_;
  const std::int64_t rest = count.QuadPart % ticks_per_second_;
  // At 10,000,000 ticks a second, 25,000,000 ticks give 2 seconds and rest 5,000,000:
  // 2,500,000,000 ns.
  return seconds * 1'000'000'000 + rest * 1'000'000'000 / ticks_per_second_;
}

std::unique_ptr<Clock> MakeSystemClock() { return std::make_unique<SystemClock>(); }

}  // namespace platform
