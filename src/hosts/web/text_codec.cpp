// Screen text in a browser: code page 932 from a table that a native build
// writes from glibc's conversion (tools/cp932_table_gen.cpp), so that the page
// writes every character as the desktop program does.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/host.h"

namespace platform {
namespace cp932_table_data {
extern const std::uint32_t kByCodePoint[];
extern const std::size_t kCount;
}  // namespace cp932_table_data

int Cp932Of(char32_t c) {
  if (c > 0xFFFF) return -1;
  const std::uint32_t* begin = cp932_table_data::kByCodePoint;
  const std::uint32_t* end = begin + cp932_table_data::kCount;
  const std::uint32_t key = static_cast<std::uint32_t>(c) << 16;
  const std::uint32_t* found = std::lower_bound(begin, end, key);
  if (found == end || (*found >> 16) != c) return -1;
  return static_cast<int>(*found & 0xFFFF);
}

// The same table turned round once, by code. Where several characters share
// a code, the last (the highest) reads it back: the full-width form, as code
// page 932 itself reads 0x8160 as U+FF5E, not U+301C.
char32_t CodePointOfCp932(int code) {
  static const std::vector<std::uint32_t> by_code = [] {
    std::vector<std::uint32_t> v;
    v.reserve(cp932_table_data::kCount);
    for (std::size_t i = 0; i < cp932_table_data::kCount; ++i) {
      const std::uint32_t entry = cp932_table_data::kByCodePoint[i];
      v.push_back((entry & 0xFFFF) << 16 | entry >> 16);
    }
    std::stable_sort(v.begin(), v.end(), [](std::uint32_t a, std::uint32_t b) { return a >> 16 < b >> 16; });
    return v;
  }();
  if (code < 0 || code > 0xFFFF) return 0;
  const auto after = std::upper_bound(by_code.begin(), by_code.end(), std::uint32_t(code) << 16 | 0xFFFF);
  if (after == by_code.begin() || (*(after - 1) >> 16) != std::uint32_t(code)) return 0;
  return *(after - 1) & 0xFFFF;
}

}  // namespace platform

