#include "frontends/sdl/x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <algorithm>
#include <vector>

namespace platform {
namespace {

XErrorHandler default_handler = nullptr;
std::vector<XID> own_windows;

int OnXError(Display* display, XErrorEvent* error) {
  // The program sends no X event of its own to its windows: a send to a
  // window that is gone was one of SDL's wake-up calls, and nobody waits for it.
  if (error->request_code == X_SendEvent && error->error_code == BadWindow) return 0;
  const bool missing = error->error_code == BadWindow || error->error_code == BadDrawable;
  if (missing && std::ranges::find(own_windows, error->resourceid) != own_windows.end()) return 0;
  return default_handler ? default_handler(display, error) : 0;
}

}  // namespace

void InstallX11ErrorFilter() {
  const XErrorHandler previous = XSetErrorHandler(OnXError);
  if (previous != OnXError) default_handler = previous;
}

void AddOwnX11Window(std::uint64_t window) { own_windows.push_back(static_cast<XID>(window)); }
void RemoveOwnX11Window(std::uint64_t window) { std::erase(own_windows, static_cast<XID>(window)); }

}  // namespace platform
