// The locale a test runs the program in.
#pragma once

#include <string>

namespace test_support {

// Every category from one locale, or, as a user with LANG=C and
// LC_TIME=ja_JP.UTF-8 has it, the dates and times from another.
struct TestLocale {
  TestLocale(const char* all, const char* time = nullptr) : all(all), time(time) {}

  // Puts the locale in force; false when it is not installed (locales-all).
  bool Set() const;
  // How a failure names it.
  std::string Name() const;

  const char* all;
  const char* time;  // LC_TIME, where it differs from the rest
};

// Puts the C locale back when it goes, whatever happens in between.
struct CLocaleAfterwards {
  ~CLocaleAfterwards();
};

}  // namespace test_support
