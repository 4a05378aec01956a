// What a window shows, put together the same way by every front end: the
// image inside its client area, the bevelled panel around it and the cursor
// block above it.
#pragma once

#include "platform/platform.h"
#include "platform/surface.h"

namespace platform {

struct WindowView {
  const WindowLayout* layout;
  const Surface* image;
  const Surface* cursor;
  int cursor_x, cursor_y;  // in image pixels
  bool cursor_visible;
};

// The cursor block's rectangle in client pixels, clipped to the image.
Rect CursorRect(const WindowView& view);

// Writes the client pixels of `area` to `out`, whose row `y` starts at
// out[(y - area.y0) * pitch].
void ComposeWindow(const WindowView& view, Rect area, Rgb* out, int pitch);

}  // namespace platform
