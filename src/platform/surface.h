// A persistent RGB image that text is drawn into. Pixels are 0x00RRGGBB.
// It tells each part drawn to Changed, so that a window's image (desk.h) can
// have its window put only what changed on the screen.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

using Rgb = std::uint32_t;

constexpr Rgb MakeRgb(int r, int g, int b) {
  return (Rgb(r) << 16) | (Rgb(g) << 8) | Rgb(b);
}

struct Rect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open: [x0, x1) x [y0, y1)
  bool Empty() const { return x0 >= x1 || y0 >= y1; }
  bool operator==(const Rect&) const = default;
};

// The smallest rectangle holding both.
Rect Union(Rect a, Rect b);
// What the two have in common (empty when nothing).
Rect Intersection(Rect a, Rect b);

class Surface {
 public:
  Surface(int width, int height);
  virtual ~Surface() = default;
  Surface(const Surface&) = default;
  Surface& operator=(const Surface&) = default;
  Surface(Surface&&) = default;
  Surface& operator=(Surface&&) = default;

  int Width() const { return width_; }
  int Height() const { return height_; }
  Rgb Pixel(int x, int y) const { return pixels_[std::size_t(y) * width_ + x]; }
  const Rgb* Pixels() const { return pixels_.data(); }
  Rgb* Pixels() { return pixels_.data(); }

  // Fills [x0, x1) x [y0, y1), clipped to the surface.
  void FillRect(int x0, int y0, int x1, int y1, Rgb colour);
  // Sets the dots of a glyph whose rows are `height` words of `width` bits,
  // the leftmost dot in the highest of those bits; clear dots are left alone.
  void DrawDots(int x, int y, const std::uint16_t* rows, int width, int height, Rgb colour);


 protected:
  // Each part drawn, clipped to the surface and never empty.
  virtual void Changed(Rect) {}

 private:
  int width_, height_;
  std::vector<Rgb> pixels_;
};

}  // namespace platform
