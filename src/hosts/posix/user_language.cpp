// The user's language from the locale's messages, as the C library would
// choose them: LC_ALL, then LC_MESSAGES, then LANG.
#include <cstdlib>
#include <string_view>

#include "platform/host.h"

namespace platform {

bool UserReadsJapanese() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return std::string_view(value).starts_with("ja");
  }
  return false;
}

}  // namespace platform
