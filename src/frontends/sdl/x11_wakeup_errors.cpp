#include "frontends/sdl/x11_wakeup_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace platform {
namespace {

XErrorHandler default_handler = nullptr;

int OnXError(Display* display, XErrorEvent* error) {
  // The program sends no X event of its own to its windows: a send to a
  // window that is gone was one of SDL's wake-up calls, and nobody waits for it.
  if (error->request_code == X_SendEvent && error->error_code == BadWindow) return 0;
  return default_handler ? default_handler(display, error) : 0;
}

}  // namespace

void IgnoreWakeupsToVanishedWindows() {
  const XErrorHandler previous = XSetErrorHandler(OnXError);
  if (previous != OnXError) default_handler = previous;
}

}  // namespace platform
