// What the system the unit tests run on can do beyond what every one can,
// for the few tests that need more: where it cannot, they skip, saying why.
#pragma once

namespace test_support {

// glibc's locale tables: other locales' date and time formats, by the names
// setlocale takes. musl takes any name and writes the C formats in all;
// Windows' host reads the regional settings instead, tested on their own
// (windows/unit/host_services_test.cpp).
#if defined(__GLIBC__)
inline constexpr bool kLocaleTables = true;
#else
inline constexpr bool kLocaleTables = false;
#endif

// Code page 932 in the host's text codec: glibc's iconv and Windows' tables
// have it; musl's iconv has JIS Shift_JIS only, which lacks the title
// screen's "～" (U+FF5E, code page 932's 0x8160). The page writes code page
// 932 from its own table, and the browser tests compare its title with the
// golden images.
#if defined(__GLIBC__) || defined(_WIN32)
inline constexpr bool kCp932 = true;
#else
inline constexpr bool kCp932 = false;
#endif

// A C++ exception caught: the WebAssembly build leaves catching out (the
// page checks that it can draw before the game is built, web/main.cpp).
#if defined(UZU15_TESTS_CANNOT_CATCH)
inline constexpr bool kCatches = false;
#else
inline constexpr bool kCatches = true;
#endif

}  // namespace test_support
