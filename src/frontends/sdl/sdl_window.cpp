#include "frontends/sdl/sdl_window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <string>

#include "frontends/sdl/sdl_platform.h"
#include "frontends/sdl/x11_errors.h"

namespace platform {

SdlWindow::SdlWindow(SdlPlatform& platform, const WindowLayout& layout, WindowEvents& events, int scale)
    : ImageWindow(layout, events), platform_(platform), scale_(scale) {
  // Centred on the usable area, but never with its top-left corner off it:
  // a window larger than the screen would otherwise start at negative
  // coordinates, its first line and the help window's x out of reach.
  const Rect usable = platform_.UsableArea();
  const Size size{layout.width * scale, layout.height * scale};
  const Point at = KeepOnArea({(usable.x0 + usable.x1 - size.width) / 2, (usable.y0 + usable.y1 - size.height) / 2},
                              size, usable);
  window_ = platform_.CreateDrawableWindow(layout.caption, at, size);
  if (!window_) {
    const std::string why = SDL_GetError();
    throw DisplayFailure("SDL cannot open a window" + (why.empty() ? std::string() : ": " + why));
  }
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window_, &info) && info.subsystem == SDL_SYSWM_X11) {
    x11_id_ = info.info.x11.window;
    AddOwnX11Window(x11_id_);
  }
  if (platform_.DrawsThroughX11()) canvas_ = X11Canvas::For(window_);
  platform_.Register(this);
}

SdlWindow::~SdlWindow() {
  platform_.Unregister(this);
  SDL_DestroyWindow(window_);
  // The server answers SDL's requests to destroy a window that is already
  // gone with errors that come later: its id stays on the list.
  if (x11_id_ && !vanished_) RemoveOwnX11Window(x11_id_);
}

unsigned SdlWindow::Id() const { return SDL_GetWindowID(window_); }

void SdlWindow::Show() {
  SDL_ShowWindow(window_);
  SDL_RaiseWindow(window_);
  shown_ = true;
  Exposed();
}

void SdlWindow::Exposed() {
  margins_drawn_ = false;
  MarkAllDirty();
}

void SdlWindow::OnClose() {
  if (!vanished_) SDL_HideWindow(window_);
}

// In full screen the image takes the largest whole scale that fits the
// screen; in a window, the scale the program chose for all its windows.
Placement SdlWindow::PlacementIn(Size window) const {
  const Size client{Layout().width, Layout().height};
  return PlaceClient(client, fullscreen_ ? LargestFittingScale(client, window) : scale_, window);
}

namespace {

// On X11 SDL only asks the window manager to switch full screen, and
// without one nobody does it: then the window is moved and sized here.
void PlaceWhereNoWindowManagerDid(SDL_Window* window, Rect wanted) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  const ::Window x11 = info.info.x11.window;
  XWindowAttributes now;
  if (!XGetWindowAttributes(display, x11, &now) ||
      (now.width == wanted.x1 - wanted.x0 && now.height == wanted.y1 - wanted.y0)) {
    return;
  }
  XMoveResizeWindow(display, x11, wanted.x0, wanted.y0, unsigned(wanted.x1 - wanted.x0),
                    unsigned(wanted.y1 - wanted.y0));
  XRaiseWindow(display, x11);
  XFlush(display);
}

}  // namespace

void SdlWindow::ToggleFullscreen() {
  fullscreen_ = !fullscreen_;
  if (fullscreen_) {
    SDL_GetWindowPosition(window_, &windowed_.x0, &windowed_.y0);
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    windowed_.x1 = windowed_.x0 + w;
    windowed_.y1 = windowed_.y0 + h;
  }
  // The desktop's own resolution: no mode switch. Leaving it, the window
  // manager puts the window back at its windowed size and place.
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  SDL_Rect display{0, 0, 0, 0};
  SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display);
  PlaceWhereNoWindowManagerDid(
      window_, fullscreen_ ? Rect{display.x, display.y, display.x + display.w, display.y + display.h} : windowed_);
  Exposed();
}

namespace {

// The main window uses the mouse for nothing else: a press anywhere on it
// starts a move, as on a title bar it does not have.
SDL_HitTestResult DragAnywhere(SDL_Window*, const SDL_Point*, void*) { return SDL_HITTEST_DRAGGABLE; }

}  // namespace

void SdlWindow::MoveByDragging() { SDL_SetWindowHitTest(window_, DragAnywhere, nullptr); }

bool SdlWindow::ImagePixelAt(int x, int y, Point& image_pixel) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  const Point client = PlacementIn({w, h}).ClientPixelAt(x, y);
  image_pixel = {client.x - Layout().image_x, client.y - Layout().image_y};
  return image_pixel.x >= 0 && image_pixel.y >= 0 && image_pixel.x < Layout().image_width &&
         image_pixel.y < Layout().image_height;
}

// The window surface may be of any size the window manager or the user gave
// the window: every rectangle is placed and clipped to it before a pixel is
// written.
void SdlWindow::Present() {
  if (!shown_ || vanished_ || Closed()) return;
  const std::vector<Rect> dirty = TakeDirty();
  if (dirty.empty() && margins_drawn_) return;
  SDL_Surface* target = canvas_ ? canvas_->Surface() : SDL_GetWindowSurface(window_);
  if (!target) return;
  const Placement place = PlacementIn({target->w, target->h});
  std::vector<SDL_Rect> rects;
  if (!margins_drawn_) {
    for (const Rect& m : place.Margins()) {
      const SDL_Rect r{m.x0, m.y0, m.x1 - m.x0, m.y1 - m.y0};
      SDL_FillRect(target, &r, SDL_MapRGB(target->format, 0, 0, 0));
      rects.push_back(r);
    }
    margins_drawn_ = true;
  }
  const bool direct = target->format->format == SDL_PIXELFORMAT_RGB888 && target->pitch % 4 == 0;
  for (const Rect& client : dirty) {
    const Rect r = place.WindowRect(client);
    if (r.Empty()) continue;
    const int w = r.x1 - r.x0, h = r.y1 - r.y0;
    // ComposeScaled takes the area in scaled client pixels.
    const Rect area{r.x0 - place.x, r.y0 - place.y, r.x1 - place.x, r.y1 - place.y};
    auto* dst = static_cast<Uint8*>(target->pixels) + std::size_t(r.y0) * target->pitch +
                std::size_t(r.x0) * target->format->BytesPerPixel;
    if (direct) {
      // The usual 24-bit visual stores pixels as we do: no copy to convert.
      ComposeScaled(View(), place.scale, area, reinterpret_cast<Rgb*>(dst), target->pitch / 4, scratch_);
    } else {
      staging_.resize(std::size_t(w) * h);
      ComposeScaled(View(), place.scale, area, staging_.data(), w, scratch_);
      SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGB888, staging_.data(), w * 4, target->format->format, dst,
                        target->pitch);
    }
    rects.push_back({r.x0, r.y0, w, h});
  }
  if (rects.empty()) return;
  if (canvas_) {
    canvas_->Put(rects.data(), static_cast<int>(rects.size()));
  } else {
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
  }
}

}  // namespace platform
