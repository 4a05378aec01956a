/*
 * Sets the process-wide locale for a test, LC_ALL before LC_TIME because the reverse order would
 * overwrite the separate time locale.
 */
#include "support/test_locale.h"

#include <clocale>

namespace test_support {

bool TestLocale::Set() const {
  if (std::setlocale(LC_ALL, all) == nullptr) return false;
  return time == nullptr || std::setlocale(LC_TIME, time) != nullptr;
}

std::string TestLocale::Name() const {
  return time == nullptr ? all : std::string(all) + " with LC_TIME=" + time;
}

CLocaleAfterwards::~CLocaleAfterwards() { std::setlocale(LC_ALL, "C"); }

}  // namespace test_support
