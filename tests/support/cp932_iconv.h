// The tests read screen text back to UTF-8 with the C library's iconv.
#pragma once

#include <iconv.h>

namespace test_support {

// From code page 932 to UTF-8. glibc knows the code page by name; musl, the C
// library of the WebAssembly build, only as plain SHIFT_JIS.
inline iconv_t OpenUtf8FromCp932() {
  const iconv_t cd = iconv_open("UTF-8", "CP932");
  return cd != iconv_t(-1) ? cd : iconv_open("UTF-8", "SHIFT_JIS");
}

}  // namespace test_support
