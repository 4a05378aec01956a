#include "frontends/sdl/sdl_platform.h"

#include <SDL.h>

#include <algorithm>
#include <climits>

#include "platform/compose.h"
#include "platform/image_window.h"
#include "platform/text_codec.h"
#include "frontends/sdl/x11_wakeup_errors.h"

namespace platform {

class SdlWindow : public ImageWindow {
 public:
  SdlWindow(SdlPlatform& platform, const WindowLayout& layout, WindowEvents& events)
      : ImageWindow(layout, events), platform_(platform) {
    window_ = SDL_CreateWindow(layout.caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               layout.width, layout.height, SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
    platform_.windows_.push_back(this);
  }
  ~SdlWindow() override {
    std::erase(platform_.windows_, this);
    if (window_) SDL_DestroyWindow(window_);
  }

  void Show() {
    if (!window_) return;
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
    shown_ = true;
    MarkAllDirty();
  }

  // Puts what changed since the last call on the screen.
  void Present() {
    if (!window_ || !shown_ || Closed()) return;
    const std::vector<Rect> dirty = TakeDirty();
    if (dirty.empty()) return;
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target) return;
    std::vector<SDL_Rect> rects;
    for (const Rect& r : dirty) {
      const int w = r.x1 - r.x0, h = r.y1 - r.y0;
      auto* dst = static_cast<Uint8*>(target->pixels) + std::size_t(r.y0) * target->pitch +
                  std::size_t(r.x0) * target->format->BytesPerPixel;
      if (target->format->format == SDL_PIXELFORMAT_RGB888 && target->pitch % 4 == 0) {
        // The usual 24-bit visual stores pixels as we do: no copy to convert.
        ComposeWindow(View(), r, reinterpret_cast<Rgb*>(dst), target->pitch / 4);
      } else {
        staging_.resize(std::size_t(w) * h);
        ComposeWindow(View(), r, staging_.data(), w);
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGB888, staging_.data(), w * 4, target->format->format, dst,
                          target->pitch);
      }
      rects.push_back({r.x0, r.y0, w, h});
    }
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
  }

  Uint32 Id() const { return window_ ? SDL_GetWindowID(window_) : 0; }
  SDL_Window* Handle() const { return window_; }

  bool pressed_on_image = false;

 private:
  void OnClose() override {
    if (window_) SDL_HideWindow(window_);
  }

  SdlPlatform& platform_;
  SDL_Window* window_ = nullptr;
  bool shown_ = false;
  std::vector<Rgb> staging_;
};

class SdlTimer : public Timer {
 public:
  SdlTimer(SdlPlatform& platform, int interval_ms, std::function<void()> tick)
      : tick_(std::move(tick)), platform_(platform) {
    SetInterval(interval_ms);
    platform_.timers_.push_back(this);
  }
  ~SdlTimer() override { std::erase(platform_.timers_, this); }
  void SetInterval(int ms) override {
    if (ms == interval_ms_) return;
    interval_ms_ = ms;
    deadline_ = SDL_GetTicks64() + Uint64(ms);
  }

  Uint64 deadline_ = 0;
  int interval_ms_ = -1;
  std::function<void()> tick_;

 private:
  SdlPlatform& platform_;
};

SdlPlatform::SdlPlatform(const DisplayOptions& display) : display_(display) {
  // The window surface is enough for a text screen: no renderer, no GL.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  IgnoreWakeupsToVanishedWindows();
  ready_ = SDL_Init(SDL_INIT_VIDEO) == 0;
  // Where no display can be reached SDL falls back to a driver that shows
  // nothing, and the program would run unseen until killed. Unless someone
  // asked for such a driver, that is no display.
  const char* driver = ready_ ? SDL_GetCurrentVideoDriver() : nullptr;
  if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
      !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
    SDL_Quit();
    ready_ = false;
  }
  if (ready_) SDL_StartTextInput();
}

SdlPlatform::~SdlPlatform() {
  if (ready_) SDL_Quit();
}

std::unique_ptr<Window> SdlPlatform::OpenWindow(const WindowLayout& layout, WindowEvents& events) {
  return std::make_unique<SdlWindow>(*this, layout, events);
}

std::unique_ptr<Timer> SdlPlatform::StartTimer(int interval_ms, std::function<void()> tick) {
  return std::make_unique<SdlTimer>(*this, interval_ms, std::move(tick));
}

SdlWindow* SdlPlatform::Find(unsigned window_id) const {
  for (SdlWindow* w : windows_) {
    if (w->Id() == window_id) return w;
  }
  return nullptr;
}

void SdlPlatform::Run(Window& main) {
  main_ = &static_cast<SdlWindow&>(main);
  main_->Show();
  Loop(*main_);
  main_ = nullptr;
}

void SdlPlatform::ShowModal(Window& window) {
  auto& w = static_cast<SdlWindow&>(window);
  if (main_ && main_->Handle() && w.Handle()) SDL_SetWindowModalFor(w.Handle(), main_->Handle());
  modal_stack_.push_back(&w);
  w.Show();
  w.Events().OnActivate();
  Loop(w);
  modal_stack_.pop_back();
  if (main_ && main_->Handle() && !main_->Closed()) {
    SDL_RaiseWindow(main_->Handle());
    // Without a window manager the keyboard focus went to the modal window
    // and vanished with it; the main window must take it back or it would
    // get no key again.
    SDL_SetWindowInputFocus(main_->Handle());
  }
}

void SdlPlatform::Loop(SdlWindow& window) {
  PresentAll();
  while (!window.Closed()) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, MillisecondsToNextDeadline())) {
      HandleEvent(event);
      while (!window.Closed() && SDL_PollEvent(&event)) HandleEvent(event);
    }
    FireDueTimers();
    PresentAll();
  }
}

int SdlPlatform::MillisecondsToNextDeadline() const {
  if (timers_.empty()) return INT_MAX / 2;
  Uint64 next = timers_.front()->deadline_;
  for (const SdlTimer* t : timers_) next = std::min(next, t->deadline_);
  const Uint64 now = SDL_GetTicks64();
  return next <= now ? 0 : static_cast<int>(std::min<Uint64>(next - now, INT_MAX / 2));
}

void SdlPlatform::FireDueTimers() {
  const Uint64 now = SDL_GetTicks64();
  // A tick may start or stop timers, so look again after each one.
  for (bool fired = true; fired;) {
    fired = false;
    for (SdlTimer* t : timers_) {
      if (t->deadline_ > now) continue;
      // Ticks missed while the machine was busy are not made up.
      t->deadline_ = std::max(t->deadline_ + Uint64(t->interval_ms_), now + 1);
      t->tick_();
      fired = true;
      break;
    }
  }
}

void SdlPlatform::PresentAll() {
  for (SdlWindow* w : windows_) w->Present();
}

namespace {

// The control code a key makes on its own, or 0 when it makes none or makes
// a text input event instead.
std::uint8_t ControlCode(const SDL_KeyboardEvent& key) {
  switch (key.keysym.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return 13;
    case SDLK_BACKSPACE: return 8;
    case SDLK_ESCAPE: return 27;
    default: break;
  }
  const SDL_Keymod mod = static_cast<SDL_Keymod>(key.keysym.mod);
  if ((mod & KMOD_CTRL) && !(mod & (KMOD_ALT | KMOD_GUI)) && key.keysym.sym >= SDLK_a &&
      key.keysym.sym <= SDLK_z) {
    return static_cast<std::uint8_t>(key.keysym.sym - SDLK_a + 1);
  }
  return 0;
}

}  // namespace

void SdlPlatform::HandleEvent(const SDL_Event& event) {
  SdlWindow* top = modal_stack_.empty() ? main_ : modal_stack_.back();
  switch (event.type) {
    case SDL_QUIT:
      // The session is ending (or a signal asked us to stop): close everything.
      for (SdlWindow* w : modal_stack_) w->Close();
      if (main_) main_->Close();
      break;
    case SDL_WINDOWEVENT: {
      SdlWindow* w = Find(event.window.windowID);
      if (!w) break;
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        // While a modal window is open only it may be closed.
        if (w == top) w->Close();
      } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                 event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        w->MarkAllDirty();
      }
      break;
    }
    case SDL_TEXTINPUT: {
      SdlWindow* w = Find(event.text.windowID);
      if (!w || w != top) break;
      for (char byte : Cp932FromUtf8(event.text.text, Unmapped::kDropped)) {
        w->Events().OnKey(static_cast<std::uint8_t>(byte));
        if (w->Closed()) break;
      }
      break;
    }
    case SDL_KEYDOWN: {
      SdlWindow* w = Find(event.key.windowID);
      if (!w || w != top) break;
      if (const std::uint8_t code = ControlCode(event.key)) w->Events().OnKey(code);
      break;
    }
    case SDL_MOUSEMOTION: {
      SdlWindow* w = Find(event.motion.windowID);
      if (!w || w != top || w == main_) break;
      const int x = event.motion.x - w->Layout().image_x, y = event.motion.y - w->Layout().image_y;
      if (x >= 0 && y >= 0 && x < w->Layout().image_width && y < w->Layout().image_height) {
        w->Events().OnMouseMove(x, y);
      }
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      SdlWindow* w = Find(event.button.windowID);
      if (!w || w != top || w == main_ || event.button.button != SDL_BUTTON_LEFT) break;
      const int x = event.button.x - w->Layout().image_x, y = event.button.y - w->Layout().image_y;
      const bool on_image = x >= 0 && y >= 0 && x < w->Layout().image_width && y < w->Layout().image_height;
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        w->pressed_on_image = on_image;
      } else {
        // A click is a press and a release on the image.
        if (w->pressed_on_image && on_image) w->Events().OnClick();
        w->pressed_on_image = false;
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace platform
