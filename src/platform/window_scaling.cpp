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

// Of the two pictures each limited by one side of the area, the larger that
// fits. Fitted again into the picture it gives, it gives the same: a page's
// monitor is sized to the picture, and its picture is fitted to that size.
Size LargestFittingShape(Size client, Size area) {
  if (client.width <= 0 || client.height <= 0) return client;
  const auto times = [](int a, int b, int c) { return int(static_cast<long long>(a) * b / c); };
  const Size by_width{area.width, times(area.width, client.height, client.width)};
  const Size by_height{times(area.height, client.width, client.height), area.height};
  const auto fits = [area](Size s) { return s.width <= area.width && s.height <= area.height; };
  const auto larger = [](Size a, Size b) {
    return static_cast<long long>(a.width) * a.height >= static_cast<long long>(b.width) * b.height;
  };
  Size fit = by_width;
  if (!fits(by_width) || (fits(by_height) && !larger(by_width, by_height))) fit = by_height;
  return {std::max(fit.width, client.width), std::max(fit.height, client.height)};
}

Placement PlaceClient(Size client, int scale, Size window) {
  return PlacePicture(client, {client.width * scale, client.height * scale}, window);
}

Placement PlacePicture(Size client, Size picture, Size window) {
  Placement p;
  p.scale = client.width > 0 && client.height > 0
                ? std::max(1, std::min(picture.width / client.width, picture.height / client.height))
                : 1;
  p.client = client;
  p.window = window;
  p.picture = picture;
  p.x = Offset(window.width, picture.width);
  p.y = Offset(window.height, picture.height);
  return p;
}

// At a whole scale these are the blocks' edges exactly; at any other size a
// dot's edge may fall inside a window pixel, which then shows it too.
Rect Placement::WindowRect(Rect r) const {
  if (client.width <= 0 || client.height <= 0 || picture.width <= 0 || picture.height <= 0) return {};
  const auto start = [](int at, int to, int from) { return FloorDiv(at * to, from); };
  const auto end = [](int at, int to, int from) { return -FloorDiv(-at * to, from); };
  const Rect scaled{x + start(r.x0, picture.width, client.width), y + start(r.y0, picture.height, client.height),
                    x + end(r.x1, picture.width, client.width), y + end(r.y1, picture.height, client.height)};
  return Intersection(scaled, {0, 0, window.width, window.height});
}

Point Placement::ClientPixelAt(int window_x, int window_y) const {
  if (picture.width <= 0 || picture.height <= 0) return {-1, -1};
  return {FloorDiv((window_x - x) * client.width, picture.width),
          FloorDiv((window_y - y) * client.height, picture.height)};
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
