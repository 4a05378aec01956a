#include "platform/compose.h"

#include <algorithm>

namespace platform {
namespace {

constexpr Rgb kBevelLight = MakeRgb(255, 255, 255);
constexpr Rgb kBevelShadow = MakeRgb(128, 128, 128);

// A 1-pixel bevel drawn as the classic 3-D frame: the top and left edges in
// `top_left`, then the right and bottom edges in `bottom_right`, which takes
// the top-right and bottom-left corners.
Rgb BevelPixel(Rect r, int x, int y, Rgb top_left, Rgb bottom_right, bool* on_frame) {
  *on_frame = x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1;
  if (!*on_frame) return 0;
  if (y == r.y1 - 1 || x == r.x1 - 1) return bottom_right;
  if (y == r.y0 || x == r.x0) return top_left;
  *on_frame = false;
  return 0;
}

Rgb ClientPixel(const WindowView& v, Rect cursor, int x, int y) {
  const WindowLayout& s = *v.layout;
  if (v.cursor_visible && x >= cursor.x0 && x < cursor.x1 && y >= cursor.y0 && y < cursor.y1) {
    return v.cursor->Pixel(x - s.image_x - v.cursor_x, y - s.image_y - v.cursor_y);
  }
  const int ix = x - s.image_x, iy = y - s.image_y;
  if (ix >= 0 && iy >= 0 && ix < v.image->Width() && iy < v.image->Height()) {
    return v.image->Pixel(ix, iy);
  }
  if (s.bevelled_panel) {
    bool on_frame;
    const Rgb outer = BevelPixel({0, 0, s.width, s.height}, x, y, kBevelLight, kBevelShadow, &on_frame);
    if (on_frame) return outer;
    const Rgb inner = BevelPixel({1, 1, s.width - 1, s.height - 1}, x, y, kBevelShadow, kBevelLight, &on_frame);
    if (on_frame) return inner;
  }
  return 0;
}

}  // namespace

Rect CursorRect(const WindowView& v) {
  const WindowLayout& s = *v.layout;
  const int x0 = s.image_x + v.cursor_x, y0 = s.image_y + v.cursor_y;
  Rect r{std::max(x0, s.image_x), std::max(y0, s.image_y),
         std::min(x0 + v.cursor->Width(), s.image_x + v.image->Width()),
         std::min(y0 + v.cursor->Height(), s.image_y + v.image->Height())};
  if (r.Empty()) return {};
  return r;
}

// Most of a window is its image, so the image's share of each row is copied
// whole and only the frame around it is worked out pixel by pixel: a full
// redraw of the main window is presented after every board, and at start.
void ComposeWindow(const WindowView& v, Rect area, Rgb* out, int pitch) {
  const WindowLayout& s = *v.layout;
  const Rect cursor = CursorRect(v);
  const int image_x0 = std::clamp(s.image_x, area.x0, area.x1);
  const int image_x1 = std::clamp(s.image_x + v.image->Width(), area.x0, area.x1);
  for (int y = area.y0; y < area.y1; ++y) {
    Rgb* row = out + std::size_t(y - area.y0) * pitch;
    const int iy = y - s.image_y;
    if (iy < 0 || iy >= v.image->Height() || image_x0 >= image_x1) {
      for (int x = area.x0; x < area.x1; ++x) row[x - area.x0] = ClientPixel(v, cursor, x, y);
      continue;
    }
    for (int x = area.x0; x < image_x0; ++x) row[x - area.x0] = ClientPixel(v, cursor, x, y);
    const Rgb* image_row = v.image->Pixels() + std::size_t(iy) * v.image->Width();
    std::copy(image_row + (image_x0 - s.image_x), image_row + (image_x1 - s.image_x), row + (image_x0 - area.x0));
    for (int x = image_x1; x < area.x1; ++x) row[x - area.x0] = ClientPixel(v, cursor, x, y);
    // The cursor block lies within the image and covers it.
    if (v.cursor_visible && y >= cursor.y0 && y < cursor.y1) {
      for (int x = std::max(cursor.x0, area.x0); x < std::min(cursor.x1, area.x1); ++x) {
        row[x - area.x0] = ClientPixel(v, cursor, x, y);
      }
    }
  }
}

}  // namespace platform
