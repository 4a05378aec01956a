// X errors that must not end the program. Xlib's default error handler turns
// any X error into exit(1), but two kinds are expected here:
//
// - SDL on X11 wakes its own event wait by sending an X event to one of its
//   windows over a second connection to the server. The server may take
//   that request only after the first connection has destroyed the window
//   (when the program ends, or when the help window closes) and answer
//   BadWindow.
// - Another client may destroy one of our windows (xdotool windowclose, a
//   misbehaving window manager). Until the program learns of it (from the
//   DestroyNotify event, which may come later) and closes the window, what
//   SDL asks of that window fails with BadWindow or BadDrawable. A window
//   of ours is never missing otherwise.
#pragma once

#include <cstdint>

namespace platform {

// Lets such errors pass; every other X error still goes to Xlib's default
// handler. Call before SDL starts, so that SDL's own handler passes errors on
// to this one.
void InstallX11ErrorFilter();

// A window the program made, from its creation until it destroys it itself
// (for good, once another client has destroyed it): errors saying it does
// not exist mean another client destroyed it.
void AddOwnX11Window(std::uint64_t window);
void RemoveOwnX11Window(std::uint64_t window);

}  // namespace platform
