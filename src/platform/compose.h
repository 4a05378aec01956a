// What a window shows, put together the same way by every front end: the
// image inside its client area, the bevelled panel around it, the cursor
// block above it, and over all an input method's composition.
#pragma once

#include <vector>

#include "platform/composition_overlay.h"
#include "platform/platform.h"
#include "platform/surface.h"

namespace platform {

struct WindowView {
  const WindowLayout* layout;
  const Surface* image;
  const Surface* cursor;
  int cursor_x, cursor_y;  // in image pixels
  bool cursor_visible;
  // Shown at the cursor's cell while an input method composes; the cursor
  // block is then hidden (cursor_visible says so already).
  const CompositionOverlay* composition = nullptr;
};

// The cursor block's rectangle in client pixels, clipped to the image.
Rect CursorRect(const WindowView& view);

// The composition's rectangle in client pixels, clipped to the image; empty
// when none shows.
Rect CompositionRect(const WindowView& view);

// Writes the client pixels of `area` to `out`, whose row `y` starts at
// out[(y - area.y0) * pitch].
void ComposeWindow(const WindowView& view, Rect area, Rgb* out, int pitch);

// How the scaled pixels look: plain blocks, or the monitor's glass
// (crt_look.h), which a scale of 1 leaves plain.
enum class Look { kPlain, kCrt };

// The same at a whole-number scale: every client pixel an N x N block.
// `area` is in scaled pixels and must lie within the scaled client area;
// `scratch` is working memory the caller keeps between calls.
void ComposeScaled(const WindowView& view, int scale, Rect area, Rgb* out, int pitch, std::vector<Rgb>& scratch,
                   Look look = Look::kPlain);

// The client pixels a rectangle of pixels at a whole-number scale touches.
Rect ScaleDown(Rect r, int scale);

}  // namespace platform
