/*
 * Hands the caller sole ownership of a new SystemClock.
 */
#include "hosts/posix/system_clock.h"

#include "platform/host.h"

namespace platform {

std::unique_ptr<Clock> MakeSystemClock() { return std::make_unique<SystemClock>(); }

}  // namespace platform
