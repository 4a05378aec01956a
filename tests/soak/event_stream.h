// What a user and the clock can do to a running program, as one stream of
// events that the soak test draws at random and the fuzzer reads from bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <random>
#include <string_view>

namespace soak {

struct Event {
  enum Kind : std::uint8_t {
    kKey,    // `value` is the byte, any of 0-255
    kMove,   // the pointer to client pixel (x, y) of the topmost window
    kClick,  // a left press and release where the pointer last moved
    kClose,  // the window manager closes the topmost window
    kTime,   // `value` milliseconds pass
    // At the move prompt the board is set one slide short of solved, the
    // slide being number `value` % 6 of those that touch the corner cell,
    // and the tile that solves it is typed, so that completion is reached.
    kSolve,
  };
  Kind kind = kKey;
  std::int64_t value = 0;
  int x = 0, y = 0;
};

// Lines a player would type, so that random keys reach every screen: each
// starts with Enter to finish whatever was typed before it.
std::string_view Phrase(std::size_t index);

// Events drawn from a seeded generator, weighted towards what moves a run
// along: keys mostly, digits and Enter often, whole commands now and then, and
// pointer moves and clicks while the help window is open.
class RandomEvents {
 public:
  explicit RandomEvents(std::uint64_t seed) : engine_(seed) {}
  Event Next(bool help_open);

 private:
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }
  void QueuePhrase(std::string_view keys);

  std::mt19937_64 engine_;
  std::deque<Event> queued_;
};

// Events read from arbitrary bytes; every byte string is a valid stream.
class ByteEvents {
 public:
  ByteEvents(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  // False once the bytes run out.
  bool Next(Event& event);

 private:
  std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }

  const std::uint8_t* data_;
  std::size_t size_, pos_ = 0;
  std::deque<Event> queued_;
};

}  // namespace soak
