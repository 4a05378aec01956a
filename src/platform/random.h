// The run's one random generator: seeded once, yields uniform integers.
#pragma once

#include <cstdint>
#include <random>

namespace platform {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0) : engine_(seed) {}
  void Seed(std::uint64_t seed) { engine_.seed(seed); }

  // A uniform integer in [0, n), n >= 1. std::uniform_int_distribution would
  // do, but each standard library maps the engine's numbers its own way, so
  // one seed would deal different boards in the desktop (libstdc++) and web
  // (libc++) programs. This is the mapping libstdc++ uses for a 64-bit
  // engine (Lemire's multiply and reject), written out so that every build
  // deals alike.
  int Below(int n) {
    const std::uint64_t range = static_cast<std::uint64_t>(n);
    std::uint64_t high, low;
    Multiply(engine_(), range, high, low);
    if (low < range) {
      const std::uint64_t threshold = (0 - range) % range;
      while (low < threshold) Multiply(engine_(), range, high, low);
    }
    return static_cast<int>(high);
  }

 private:
  // The 128-bit product of a and b, as its high and low halves.
  static void Multiply(std::uint64_t a, std::uint64_t b, std::uint64_t& high, std::uint64_t& low) {
    const std::uint64_t a_lo = a & 0xFFFFFFFFu, a_hi = a >> 32, b_lo = b & 0xFFFFFFFFu, b_hi = b >> 32;
    const std::uint64_t lo_lo = a_lo * b_lo, hi_lo = a_hi * b_lo, lo_hi = a_lo * b_hi, hi_hi = a_hi * b_hi;
    const std::uint64_t middle = (lo_lo >> 32) + (hi_lo & 0xFFFFFFFFu) + lo_hi;
    high = hi_hi + (hi_lo >> 32) + (middle >> 32);
    low = (middle << 32) | (lo_lo & 0xFFFFFFFFu);
  }

  std::mt19937_64 engine_;
};

}  // namespace platform
