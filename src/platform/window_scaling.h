// The arithmetic of showing a window's client area at a whole-number scale,
// the same on every desktop: which scale suits a display, where the scaled
// client area lies in a window of any size, which client pixel lies under
// the pointer, and where a window may be put on a display.
#pragma once


#include "platform/surface.h"

namespace platform {

struct Size {
  int width = 0, height = 0;
  bool operator==(const Size&) const = default;
};

struct Point {
  int x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

// The scale used unless the user picks one: the largest whole N at which a
// window of `client` pixels, each an N x N block, takes at most 80% of the
// display's usable width and height; at least 1.
int DefaultScale(Size client, Size usable);

// The largest whole scale at which `client` fits within `area`; at least 1.
int LargestFittingScale(Size client, Size area);

// The largest picture of `client`'s shape that `area` holds at any factor:
// one side the area's own, the other rounded down; never smaller than
// `client`. The picture it gives holds that same picture again.
Size LargestFittingShape(Size client, Size area);

// Where the scaled client area lies in a window of `window` pixels: centred
// where the window is larger (black around it), from the window's top-left
// where it is smaller (cut off at the right and bottom), so that the top-left
// corner never leaves the window. Each axis on its own.
struct Placement {
  int scale = 1;  // whole; for a picture of any size, its whole part
  Size client;  // at 1x
  Size window;
  int x = 0, y = 0;  // the window pixel of the client area's top-left
  Size picture;  // the scaled client area: `client` times `scale`, or any size

  // The picture is `client` at a whole scale, each dot an N x N block.
  bool Whole() const { return picture == Size{client.width * scale, client.height * scale}; }
  // The window pixels that show client rectangle `r` (1x client pixels),
  // clipped to the window: at any size, every pixel any part of its dots
  // covers.
  Rect WindowRect(Rect r) const;
  // The client pixel under window pixel (x, y); outside the client area
  // where the window pixel is.
  Point ClientPixelAt(int window_x, int window_y) const;
};

Placement PlaceClient(Size client, int scale, Size window);
// The same for a picture of any size of at least `client`.
Placement PlacePicture(Size client, Size picture, Size window);

// The top-left corner for a window of `size` wanted at `wanted`, moved onto
// `usable` (a display's area outside panels and docks): as much of the
// window as fits stays on it, and its top-left corner always does, so its
// title and its first line stay within reach.
Point KeepOnArea(Point wanted, Size size, Rect usable);

// A display too small for `client` even at 1x (a page in a small browser
// window, or on a phone): each client pixel drawn `factor` (< 1) display
// pixels wide, the largest that shows all of it, and the display's size in
// those shrunken pixels, so that the rest of the arithmetic stays whole.
// Where the client fits, `factor` is 1 and `area` the display's size. A
// display with no width or height shrinks nothing.
struct Shrink {
  double factor = 1.0;
  Size area;
};
Shrink ShrinkToFit(Size client, Size display);

}  // namespace platform
