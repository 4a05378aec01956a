/*
 * Draws 32-bit pixels into an SDL window through plain Xlib calls. For borrows the display,
 * window, visual and colour map that SDL already uses and adds a graphics context. The caller
 * composes into what Surface returns, then Put translates the given rectangles pixel by pixel
 * through PixelOf and sends them. Surface has to come before Put, which reads the stored surface
 * without checking it.
 */
#include "frontends/sdl/x11_canvas.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xutil.h>

#include <limits>
#include <vector>

namespace platform {

// Only the graphics context is created here; the rest is borrowed from SDL, so the canvas must go
// while SDL's display connection is still open.
struct X11Canvas::Handles {
  Display* display;
  ::Window window;
  Visual* visual;
  int depth;
  Colormap colormap;
  GC gc;
  std::vector<XColor> map;  // the colour map's cells, read once when needed
};

std::unique_ptr<X11Canvas> X11Canvas::For(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL checks this version before filling the structure, so it must be set first.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return nullptr;
  auto x = std::make_unique<Handles>(Handles{info.info.x11.display, info.info.x11.window, attributes.visual,
                                             attributes.depth, attributes.colormap,
                                             XCreateGC(info.info.x11.display, info.info.x11.window, 0, nullptr),
                                             {}});
  std::unique_ptr<X11Canvas> canvas(new X11Canvas(std::move(x)));
  canvas->window_ = window;
  return canvas;
}

X11Canvas::X11Canvas(std::unique_ptr<Handles> x) : x_(std::move(x)) {}

X11Canvas::~X11Canvas() {
  if (surface_) SDL_FreeSurface(surface_);
  XFreeGC(x_->display, x_->gc);
}

SDL_Surface* X11Canvas::Surface() {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  // A size change replaces the surface, so earlier pointers to it dangle and its contents must be
  // composed again.
  if (!surface_ || surface_->w != w || surface_->h != h) {
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
  }
  return surface_;
}

// The exact colour where the colour map can give one; otherwise (a map SDL
// filled and keeps for itself) the nearest of its cells.
unsigned long X11Canvas::PixelOf(std::uint32_t rgb) {
  // Each colour is resolved once, which spares a round trip to the X server per pixel.
  if (const auto it = pixels_.find(rgb); it != pixels_.end()) return it->second;
  XColor want{};
  // X channels have 16 bits: times 257, 0xFF becomes 0xFFFF and 0x80 becomes 0x8080.
  want.red = static_cast<unsigned short>(((rgb >> 16) & 0xFF) * 257);
  want.green = static_cast<unsigned short>(((rgb >> 8) & 0xFF) * 257);
  want.blue = static_cast<unsigned short>((rgb & 0xFF) * 257);
  want.flags = DoRed | DoGreen | DoBlue;
  unsigned long pixel = 0;
  if (XAllocColor(x_->display, x_->colormap, &want)) {
    pixel = want.pixel;
  } else {
    if (x_->map.empty()) {
      x_->map.resize(std::size_t(x_->visual->map_entries));
      for (std::size_t i = 0; i < x_->map.size(); ++i) x_->map[i].pixel = i;
      XQueryColors(x_->display, x_->colormap, x_->map.data(), static_cast<int>(x_->map.size()));
    }
    double best = std::numeric_limits<double>::max();
    for (const XColor& c : x_->map) {
      // Doubles, because one squared difference can reach 65535 * 65535, too much for a 32-bit
      // int.
      const double dr = double(c.red) - want.red, dg = double(c.green) - want.green, db = double(c.blue) - want.blue;
      const double d = dr * dr + dg * dg + db * db;
      if (d < best) {
        best = d;
        pixel = c.pixel;
      }
    }
  }
  pixels_.emplace(rgb, pixel);
  return pixel;
}

void X11Canvas::Put(const SDL_Rect* rects, int count) {
  for (int i = 0; i < count; ++i) {
    const SDL_Rect& r = rects[i];
    XImage* image = XCreateImage(x_->display, x_->visual, static_cast<unsigned>(x_->depth), ZPixmap, 0, nullptr,
                                 static_cast<unsigned>(r.w), static_cast<unsigned>(r.h), 32, 0);
    if (!image) continue;
    // Xlib worked out bytes_per_line with rows padded to 32 bits: 5 pixels of 8 bits take 8 bytes.
    std::vector<char> data(std::size_t(image->bytes_per_line) * r.h);
    image->data = data.data();
    for (int y = 0; y < r.h; ++y) {
      // The pitch counts bytes, r.x whole pixels.
      const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(surface_->pixels) +
                                                               std::size_t(r.y + y) * surface_->pitch) + r.x;
      for (int x = 0; x < r.w; ++x) XPutPixel(image, x, y, PixelOf(row[x] & 0xFFFFFF));
    }
    XPutImage(x_->display, x_->window, x_->gc, image, 0, 0, r.x, r.y, static_cast<unsigned>(r.w),
              static_cast<unsigned>(r.h));
    // XDestroyImage would otherwise free the vector's memory.
    image->data = nullptr;
    XDestroyImage(image);
  }
  XFlush(x_->display);
}

}  // namespace platform
