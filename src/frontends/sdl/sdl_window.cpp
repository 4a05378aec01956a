#include "frontends/sdl/sdl_window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>

#include "frontends/sdl/sdl_platform.h"
#include "frontends/sdl/x11_errors.h"

namespace platform {
namespace {

constexpr char kSelf[] = "uzu15.window";

// A press that moves the window is the desk's to decide; SDL then leaves the
// move to the window manager.
SDL_HitTestResult HitTest(SDL_Window*, const SDL_Point* at, void* data) {
  const auto* self = static_cast<const SdlWindow*>(data);
  return self->StartsDrag(at->x, at->y) ? SDL_HITTEST_DRAGGABLE : SDL_HITTEST_NORMAL;
}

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

SdlWindow::SdlWindow(SdlPort& port, DeskEntries& desk, WindowEntries& window, Rect frame)
    : port_(port), desk_(desk), window_(window) {
  handle_ = port_.CreateDrawableWindow(window.Layout().caption, frame);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(handle_, &info) && info.subsystem == SDL_SYSWM_X11) {
    x11_id_ = info.info.x11.window;
    AddOwnX11Window(x11_id_);
  }
  if (port_.DrawsThroughX11()) canvas_ = X11Canvas::For(handle_);
  SDL_SetWindowHitTest(handle_, HitTest, this);
  SDL_SetWindowData(handle_, kSelf, this);
}

SdlWindow::~SdlWindow() {
  SDL_SetWindowData(handle_, kSelf, nullptr);
  if (port_.main_handle_ == handle_) port_.main_handle_ = nullptr;
  SDL_DestroyWindow(handle_);
  // The server answers SDL's requests to destroy a window that is already
  // gone with errors that come later: its id stays on the list.
  if (x11_id_ && !vanished_) RemoveOwnX11Window(x11_id_);
}

SdlWindow* SdlWindow::Find(unsigned window_id) {
  SDL_Window* handle = SDL_GetWindowFromID(window_id);
  return handle ? static_cast<SdlWindow*>(SDL_GetWindowData(handle, kSelf)) : nullptr;
}

bool SdlWindow::StartsDrag(int x, int y) const { return desk_.StartsDrag(window_, x, y); }

void SdlWindow::Show(NativeWindow* modal_over) {
  if (modal_over) SDL_SetWindowModalFor(handle_, static_cast<SdlWindow*>(modal_over)->handle_);
  SDL_ShowWindow(handle_);
  SDL_RaiseWindow(handle_);
  // Without a window manager the keyboard focus went to the modal window
  // and vanished with it; the main window must take it back or it would
  // get no key again.
  SDL_SetWindowInputFocus(handle_);
}

void SdlWindow::Hide() {
  if (!vanished_) SDL_HideWindow(handle_);
}

void SdlWindow::Place(Rect frame) {
  SDL_SetWindowPosition(handle_, frame.x0, frame.y0);
  SDL_SetWindowSize(handle_, frame.x1 - frame.x0, frame.y1 - frame.y0);
}

// SDL has one text input rectangle, for the window with the keyboard: the
// desk tells it only to the topmost window, the one with the keyboard.
void SdlWindow::SetTextCursor(Rect cursor) { port_.TellTextCursor(cursor); }

void SdlWindow::ReportFrame() {
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(handle_, &x, &y);
  SDL_GetWindowSize(handle_, &w, &h);
  desk_.Placed(window_, {x, y, x + w, y + h});
}

void SdlWindow::SetFullScreen(bool on, Rect windowed) {
  // The desktop's own resolution: no mode switch. Leaving it, the window
  // manager puts the window back at its windowed size and place.
  SDL_SetWindowFullscreen(handle_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  SDL_Rect display{0, 0, 0, 0};
  SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(handle_)), &display);
  PlaceWhereNoWindowManagerDid(
      handle_, on ? Rect{display.x, display.y, display.x + display.w, display.y + display.h} : windowed);
  ReportFrame();
}

// The window surface may be of any size the window manager or the user gave
// the window: every area is clipped to it before a pixel is written.
void SdlWindow::Put(const std::vector<Rect>& areas) {
  if (vanished_) return;
  SDL_Surface* target = canvas_ ? canvas_->Surface() : SDL_GetWindowSurface(handle_);
  if (!target) return;
  const bool direct = target->format->format == SDL_PIXELFORMAT_RGB888 && target->pitch % 4 == 0;
  std::vector<SDL_Rect> rects;
  for (const Rect& area : areas) {
    const Rect r = Intersection(area, {0, 0, target->w, target->h});
    if (r.Empty()) continue;
    const int w = r.x1 - r.x0, h = r.y1 - r.y0;
    auto* dst = static_cast<Uint8*>(target->pixels) + std::size_t(r.y0) * target->pitch +
                std::size_t(r.x0) * target->format->BytesPerPixel;
    if (direct) {
      // The usual 24-bit visual stores pixels as we do: no copy to convert.
      window_.Compose(r, reinterpret_cast<Rgb*>(dst), target->pitch / 4, scratch_);
    } else {
      staging_.resize(std::size_t(w) * h);
      window_.Compose(r, staging_.data(), w, scratch_);
      SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGB888, staging_.data(), w * 4, target->format->format, dst,
                        target->pitch);
    }
    rects.push_back({r.x0, r.y0, w, h});
  }
  if (rects.empty()) return;
  if (canvas_) {
    canvas_->Put(rects.data(), static_cast<int>(rects.size()));
  } else {
    SDL_UpdateWindowSurfaceRects(handle_, rects.data(), static_cast<int>(rects.size()));
  }
}

}  // namespace platform
