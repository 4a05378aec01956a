/*
 * Clips rectangles and glyphs to the image, writes their pixels and only then reports the clipped
 * part through Changed, so that an override finds the new pixels in place.
 */
#include "platform/surface.h"

#include <algorithm>

namespace platform {

Rect Union(Rect a, Rect b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

Rect Intersection(Rect a, Rect b) {
  const Rect r{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
  // Two rectangles apart would give a reversed one; it becomes all zeros, so empty results compare
  // equal.
  return r.Empty() ? Rect{} : r;
}

Surface::Surface(int width, int height)
    : width_(width), height_(height), pixels_(std::size_t(width) * height, 0) {}

void Surface::FillRect(int x0, int y0, int x1, int y1, Rgb colour) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, width_);
  y1 = std::min(y1, height_);
  if (x0 >= x1 || y0 >= y1) return;
  for (int y = y0; y < y1; ++y) {
    Rgb* row = &pixels_[std::size_t(y) * width_];
    std::fill(row + x0, row + x1, colour);
  }
  Changed({x0, y0, x1, y1});
}

void Surface::DrawDots(int x, int y, const std::uint16_t* rows, int width, int height,
                       Rgb colour) {
  const int cx0 = std::max(x, 0), cx1 = std::min(x + width, width_);
  const int cy0 = std::max(y, 0), cy1 = std::min(y + height, height_);
  if (cx0 >= cx1 || cy0 >= cy1) return;
  for (int py = cy0; py < cy1; ++py) {
    // Counted from the unclipped y, so a glyph at y = -3 starts with rows[3].
    const std::uint16_t bits = rows[py - y];
    if (bits == 0) continue;
    Rgb* row = &pixels_[std::size_t(py) * width_];
    for (int px = cx0; px < cx1; ++px) {
      // In a glyph 8 wide, column 0 tests bit 7 and column 7 tests bit 0.
      if (bits & (1u << (width - 1 - (px - x)))) row[px] = colour;
    }
  }
  Changed({cx0, cy0, cx1, cy1});
}

}  // namespace platform
