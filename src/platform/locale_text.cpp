#include "platform/locale_text.h"

#include <langinfo.h>

#include "platform/text_codec.h"

namespace platform {
namespace {

std::string Format(const char* format, const std::tm& when) {
  char buf[256];
  const std::size_t n = std::strftime(buf, sizeof buf, format, &when);
  return Cp932FromLocale(std::string_view(buf, n));
}

}  // namespace

std::string ShortDateText(const std::tm& when) { return Format(nl_langinfo(D_FMT), when); }

std::string LongTimeText(const std::tm& when) {
  const char* format = nl_langinfo(T_FMT);
  return Format(*format ? format : "%H:%M:%S", when);
}

}  // namespace platform
