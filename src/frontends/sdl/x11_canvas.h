// Drawing into an X11 window without SDL, for the visuals SDL has no
// framebuffer for at all (an 8-bit colour map): the window's pixels are
// composed into a surface of our own and put on the screen with XPutImage,
// each colour as the window's colour map shows it best.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;

namespace platform {

class X11Canvas {
 public:
  // Null where `window` is not an X11 window.
  static std::unique_ptr<X11Canvas> For(SDL_Window* window);
  ~X11Canvas();
  X11Canvas(const X11Canvas&) = delete;
  X11Canvas& operator=(const X11Canvas&) = delete;

  // A 32-bit RGB surface the size of the window now, to compose into.
  SDL_Surface* Surface();
  // Puts these rectangles of the surface into the window.
  void Put(const SDL_Rect* rects, int count);

 private:
  struct Handles;
  explicit X11Canvas(std::unique_ptr<Handles> x);
  unsigned long PixelOf(std::uint32_t rgb);

  std::unique_ptr<Handles> x_;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  std::unordered_map<std::uint32_t, unsigned long> pixels_;
};

}  // namespace platform
