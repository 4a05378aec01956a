// The user's language: the browser's (browser_locale.js).
#include "platform/host.h"

extern "C" {
// Whether navigator.language is Japanese.
int uzu15_browser_reads_japanese();
}

namespace platform {

bool UserReadsJapanese() { return uzu15_browser_reads_japanese() != 0; }

}  // namespace platform
