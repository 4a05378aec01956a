// The clock a game is timed by on Linux.
#include "hosts/posix/system_clock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

constexpr std::int64_t kSecond = 1'000'000'000;  // nanoseconds
constexpr int kSleptSeconds = 3600;

// Writes all of `size` bytes, or says it could not.
bool WriteAll(int fd, const void* data, std::size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = write(fd, p, size);
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// In a child process: the clock's reading on a machine that has slept
// kSleptSeconds since the caller's last reading, or a line on why there is
// none. Linux keeps the time asleep out of the monotonic clock and in the boot
// clock; a time namespace whose boot clock runs ahead of its monotonic clock
// is such a machine. The namespace belongs to a user namespace of its own, so
// no privilege is needed to set its clocks.
std::string ReadingAfterASleep(std::int64_t& reading) {
  int out[2];
  if (pipe(out) != 0) return std::string("pipe: ") + std::strerror(errno);
  const pid_t child = fork();
  if (child == 0) {
    // Only the children of this process live in the new time namespace.
    close(out[0]);
    std::string why;
    const std::string offsets = "boottime " + std::to_string(kSleptSeconds) + " 0\n";
    const int fd = unshare(CLONE_NEWUSER | CLONE_NEWTIME) == 0
                       ? open("/proc/self/timens_offsets", O_WRONLY)
                       : -1;
    const bool ahead = fd >= 0 && WriteAll(fd, offsets.data(), offsets.size());
    const int error = errno;
    if (fd >= 0) close(fd);
    if (!ahead) {
      why = std::string("a time namespace with its boot clock ahead: ") + std::strerror(error);
    } else if (const pid_t reader = fork(); reader == 0) {
      const std::int64_t now = platform::SystemClock().MonotonicNanoseconds();
      const char ok = 1;
      _exit(WriteAll(out[1], &ok, 1) && WriteAll(out[1], &now, sizeof now) ? 0 : 1);
    } else if (int status = 0; reader < 0 || waitpid(reader, &status, 0) != reader || status != 0) {
      why = "the reader in the time namespace failed";
    }
    if (!why.empty()) {
      const char failed = 0;
      WriteAll(out[1], &failed, 1);
      WriteAll(out[1], why.data(), why.size());
    }
    _exit(0);
  }
  close(out[1]);
  if (child < 0) {
    close(out[0]);
    return std::string("fork: ") + std::strerror(errno);
  }
  std::string answer;
  char buf[256];
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) {
    answer.append(buf, static_cast<std::size_t>(n));
  }
  close(out[0]);
  waitpid(child, nullptr, 0);
  if (answer.size() == 1 + sizeof reading && answer[0] == 1) {
    std::memcpy(&reading, answer.data() + 1, sizeof reading);
    return "";
  }
  return answer.empty() ? "no answer from the child" : answer.substr(1);
}

// A game left on the screen while a laptop sleeps took the time that passed,
// sleep and all.
TEST(SystemClock, CountsTheTimeTheMachineSlept) {
  const std::int64_t before = platform::SystemClock().MonotonicNanoseconds();
  std::int64_t after = 0;
  const std::string why = ReadingAfterASleep(after);
  ASSERT_EQ(why, "");
  EXPECT_GE(after - before, kSleptSeconds * kSecond);
  EXPECT_LT(after - before, (kSleptSeconds + 60) * kSecond);
}

}  // namespace
