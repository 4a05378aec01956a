// Screen text in a browser: code page 932 from a table that a native build
// writes from glibc's conversion (tools/cp932_table_gen.cpp), so that the page
// writes every character as the desktop program does.
#include "platform/host.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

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

}  // namespace platform
