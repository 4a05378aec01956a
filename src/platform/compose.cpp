#include "platform/compose.h"

#include <algorithm>

#include "platform/crt_look.h"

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

Point TextCell(const WindowView& v) { return {v.layout->image_x + v.cursor_x, v.layout->image_y + v.cursor_y}; }

Rect ImageRect(const WindowView& v) {
  const WindowLayout& s = *v.layout;
  return {s.image_x, s.image_y, s.image_x + v.image->Width(), s.image_y + v.image->Height()};
}

}  // namespace

Rect CompositionRect(const WindowView& v) {
  return v.composition ? v.composition->Area(TextCell(v), ImageRect(v)) : Rect{};
}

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
  const Rect composition = CompositionRect(v);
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
    if (y >= composition.y0 && y < composition.y1) {
      const int x0 = std::max(composition.x0, area.x0), x1 = std::min(composition.x1, area.x1);
      if (x0 < x1) v.composition->DrawRow(TextCell(v), y, x0, x1, row + (x0 - area.x0));
    }
  }
}


Rect ScaleDown(Rect r, int scale) {
  const auto ceil_div = [scale](int v) { return (v + scale - 1) / scale; };
  return {r.x0 / scale, r.y0 / scale, ceil_div(r.x1), ceil_div(r.y1)};
}

// Each client row is composed once and widened once; the other rows of its
// block are copies of the first.
void ComposeScaled(const WindowView& v, int scale, Rect area, Rgb* out, int pitch, std::vector<Rgb>& scratch,
                   Look look) {
  if (area.Empty()) return;
  if (scale == 1) {
    ComposeWindow(v, area, out, pitch);
    return;
  }
  if (look == Look::kCrt) {
    ComposeCrt(v, scale, area, out, pitch, scratch);
    return;
  }
  const Rect src = ScaleDown(area, scale);
  const int src_width = src.x1 - src.x0;
  scratch.resize(std::size_t(src_width));
  for (int sy = src.y0; sy < src.y1; ++sy) {
    ComposeWindow(v, {src.x0, sy, src.x1, sy + 1}, scratch.data(), src_width);
    const int y0 = std::max(area.y0, sy * scale), y1 = std::min(area.y1, (sy + 1) * scale);
    Rgb* first = out + std::size_t(y0 - area.y0) * pitch;
    // Each client pixel fills its block's share of the row; only the first
    // and last may be cut by the area's edges.
    Rgb* to = first;
    for (int sx = src.x0; sx < src.x1; ++sx) {
      const int n = std::min(area.x1, (sx + 1) * scale) - std::max(area.x0, sx * scale);
      to = std::fill_n(to, n, scratch[std::size_t(sx - src.x0)]);
    }
    for (int y = y0 + 1; y < y1; ++y) {
      std::copy(first, first + (area.x1 - area.x0), out + std::size_t(y - area.y0) * pitch);
    }
  }
}

}  // namespace platform
