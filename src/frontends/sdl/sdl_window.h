// One window of the SDL2 front end: an SDL window showing an ImageWindow's
// client area, each pixel an N x N block, through SDL's window surface.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "frontends/sdl/x11_canvas.h"
#include "platform/image_window.h"
#include "platform/window_scaling.h"

struct SDL_Window;
struct SDL_Surface;

namespace platform {

class SdlPlatform;

class SdlWindow : public ImageWindow {
 public:
  SdlWindow(SdlPlatform& platform, const WindowLayout& layout, WindowEvents& events, int scale);
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  void Show();
  // Puts what changed since the last call on the screen.
  void Present();
  // The window's size changed, or part of it must be drawn again.
  void Exposed();

  // Full screen at the desktop's resolution, the image centred on black at
  // the largest whole scale that fits; again, back to the window.
  void ToggleFullscreen();
  // A press of the left button anywhere on the window moves it.
  void MoveByDragging();

  // The image pixel under window pixel (x, y); false where the pointer is
  // not over the image.
  bool ImagePixelAt(int x, int y, Point& image_pixel) const;

  // Another client destroyed the window: SDL must not draw into it again.
  void Vanished() { vanished_ = true; }

  unsigned Id() const;
  // The X11 window, or 0 on another video driver.
  std::uint64_t X11Id() const { return x11_id_; }
  SDL_Window* Handle() const { return window_; }

  bool pressed_on_image = false;

 private:
  void OnClose() override;
  Placement PlacementIn(Size window) const;

  SdlPlatform& platform_;
  SDL_Window* window_ = nullptr;
  std::uint64_t x11_id_ = 0;
  int scale_;
  bool shown_ = false, vanished_ = false, fullscreen_ = false;
  Rect windowed_;  // where the window was before full screen
  // The margins around the image are painted once per size of the window.
  bool margins_drawn_ = false;
  std::vector<Rgb> staging_, scratch_;
  std::unique_ptr<X11Canvas> canvas_;  // where SDL cannot draw
};

}  // namespace platform
