#include "platform/window_scaling.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Division rounding towards minus infinity: the pixel left of the client
// area's edge belongs to the client pixel -1, not 0.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

int Offset(int window, int scaled) { return std::max(0, (window - scaled) / 2); }

}  // namespace

int DefaultScale(Size client, Size usable) {
  if (client.width <= 0 || client.height <= 0) return 1;
  // N * client <= 0.8 * usable, in whole numbers.
  const int by_width = 4 * usable.width / (5 * client.width);
  const int by_height = 4 * usable.height / (5 * client.height);
  return std::max(1, std::min(by_width, by_height));
}

int LargestFittingScale(Size client, Size area) {
  if (client.width <= 0 || client.height <= 0) return 1;
  return std::max(1, std::min(area.width / client.width, area.height / client.height));
}

Placement PlaceClient(Size client, int scale, Size window) {
  Placement p;
  p.scale = scale;
  p.client = client;
  p.window = window;
  p.x = Offset(window.width, client.width * scale);
  p.y = Offset(window.height, client.height * scale);
  return p;
}

Rect Placement::WindowRect(Rect r) const {
  const Rect scaled{x + r.x0 * scale, y + r.y0 * scale, x + r.x1 * scale, y + r.y1 * scale};
  return Intersection(scaled, {0, 0, window.width, window.height});
}

Point Placement::ClientPixelAt(int window_x, int window_y) const {
  return {FloorDiv(window_x - x, scale), FloorDiv(window_y - y, scale)};
}

Point KeepOnArea(Point wanted, Size size, Rect usable) {
  const auto place = [](int at, int length, int lo, int hi) { return std::max(lo, std::min(at, hi - length)); };
  return {place(wanted.x, size.width, usable.x0, usable.x1), place(wanted.y, size.height, usable.y0, usable.y1)};
}

Shrink ShrinkToFit(Size client, Size display) {
  if (client.width <= 0 || client.height <= 0 || display.width <= 0 || display.height <= 0 ||
      (display.width >= client.width && display.height >= client.height)) {
    return {1.0, display};
  }
  const double factor =
      std::min(double(display.width) / client.width, double(display.height) / client.height);
  // Rounded down, so that nothing placed in the area reaches past the
  // display; the limiting side is the client's exactly, which a quotient a
  // hair under a whole number must not cost a pixel.
  const auto shrunk = [factor](int length, int least) {
    return std::max(least, int(std::floor(length / factor + 1e-9)));
  };
  return {factor, {shrunk(display.width, client.width), shrunk(display.height, client.height)}};
}

}  // namespace platform
