// The user's language: the one Windows shows its own texts in.
#include <windows.h>

#include "platform/host.h"

namespace platform {

bool UserReadsJapanese() { return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE; }

}  // namespace platform
