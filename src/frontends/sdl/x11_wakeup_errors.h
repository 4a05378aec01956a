// SDL on X11 wakes its own event wait by sending an X event to one of its
// windows over a second connection to the server. The server may take that
// request only after the first connection has destroyed the window (when the
// program ends, or when the help window closes) and answer BadWindow, which
// Xlib's default error handler turns into exit(1).
#pragma once

namespace platform {

// Lets such errors pass; every other X error still goes to Xlib's default
// handler. Call before SDL starts, so that SDL's own handler passes errors on
// to this one.
void IgnoreWakeupsToVanishedWindows();

}  // namespace platform
