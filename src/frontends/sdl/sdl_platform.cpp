#include "frontends/sdl/sdl_platform.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "frontends/sdl/sdl_window.h"
#include "frontends/sdl/x11_errors.h"
#include "platform/key_folding.h"

namespace platform {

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
  // The window surface is enough for a text screen: no renderer, no GL,
  // where the video driver has a software framebuffer of its own.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // A click that also gives a window the focus is a click like any other:
  // the help window closes on the first click on its OK box, with or
  // without a window manager.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // SDL prefers a DirectColor visual where the server has one, and fills
  // its colour map with a ramp that is exact only at 8 bits a channel: at
  // 16 bits black showed as (8, 0, 8). A TrueColor visual shows our colours
  // as they are. (An environment variable is SDL's only way to ask.)
  setenv("SDL_VIDEO_X11_NODIRECTCOLOR", "1", 0);
  InstallX11ErrorFilter();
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
  if (ready_) TakeInput();
}

void SdlPlatform::TakeInput() {
  SDL_StartTextInput();
  // Only the X11 events SDL leaves out tell us that another client
  // destroyed one of our windows.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

// Native Wayland has no software framebuffer, and SDL's X11 one takes only
// 16- and 24-bit visuals: there, with acceleration turned off, a window has
// no surface and the program would run blind. SDL 2.26 settles on a
// framebuffer path once per start of its video subsystem, at the first
// surface asked for, so the first window tries the software one and, if it
// has no surface, video starts again with SDL's own path (a texture drawn
// by whatever renderer the display offers) and the window is made anew.
// Where SDL has neither, on X11 the windows draw themselves (X11Canvas).
SDL_Window* SdlPlatform::CreateDrawableWindow(const std::string& caption, Point at, Size size) {
  const auto create = [&] {
    return SDL_CreateWindow(caption.c_str(), at.x, at.y, size.width, size.height,
                            SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
  };
  SDL_Window* window = create();
  if (!window || drawing_path_chosen_) return window;
  drawing_path_chosen_ = true;
  if (SDL_GetWindowSurface(window)) return window;
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    ready_ = false;
    throw DisplayFailure(std::string("SDL cannot start its video again: ") + SDL_GetError());
  }
  TakeInput();
  window = create();
  if (!window || SDL_GetWindowSurface(window)) return window;
  // No framebuffer of SDL's at all (an X11 colour map): on X11 the program
  // puts its pixels into the window itself.
  const std::string why = SDL_GetError();
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    draws_through_x11_ = true;
    return window;
  }
  SDL_DestroyWindow(window);
  throw DisplayFailure("SDL has no way to draw into a window on this display" +
                       (why.empty() ? std::string() : ": " + why));
}

SdlPlatform::~SdlPlatform() {
  if (ready_) SDL_Quit();
}

std::unique_ptr<Window> SdlPlatform::OpenWindow(const WindowLayout& layout, WindowEvents& events) {
  // Every window takes the scale the first (the main) window was given.
  if (scale_ == 0) {
    const Rect usable = UsableArea();
    scale_ = display_.scale > 0 ? display_.scale
                                : DefaultScale({layout.width, layout.height},
                                               {usable.x1 - usable.x0, usable.y1 - usable.y0});
  }
  return std::make_unique<SdlWindow>(*this, layout, events, scale_);
}

std::unique_ptr<Timer> SdlPlatform::StartTimer(int interval_ms, std::function<void()> tick) {
  return std::make_unique<SdlTimer>(*this, interval_ms, std::move(tick));
}

Rect SdlPlatform::UsableArea() const {
  const int display = main_ ? std::max(0, SDL_GetWindowDisplayIndex(main_->Handle())) : 0;
  SDL_Rect r{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(display, &r) != 0 || r.w <= 0 || r.h <= 0) SDL_GetDisplayBounds(display, &r);
  return {r.x, r.y, r.x + r.w, r.y + r.h};
}

Size SdlPlatform::UsableSize() const {
  const Rect usable = UsableArea();
  return {usable.x1 - usable.x0, usable.y1 - usable.y0};
}

void SdlPlatform::Register(SdlWindow* window) { windows_.push_back(window); }
void SdlPlatform::Unregister(SdlWindow* window) { std::erase(windows_, window); }

SdlWindow* SdlPlatform::FindX11(std::uint64_t x11_window) const {
  for (SdlWindow* w : windows_) {
    if (w->X11Id() == x11_window) return w;
  }
  return nullptr;
}

SdlWindow* SdlPlatform::Find(unsigned window_id) const {
  for (SdlWindow* w : windows_) {
    if (w->Id() == window_id) return w;
  }
  return nullptr;
}

void SdlPlatform::Run(Window& main) {
  main_ = &static_cast<SdlWindow&>(main);
  main_->MoveByDragging();
  main_->Show();
  if (display_.fullscreen) main_->ToggleFullscreen();
  Loop(*main_);
  main_ = nullptr;
}

void SdlPlatform::ShowModal(Window& window) {
  auto& w = static_cast<SdlWindow&>(window);
  if (main_) SDL_SetWindowModalFor(w.Handle(), main_->Handle());
  modal_stack_.push_back(&w);
  w.Show();
  w.Events().OnActivate();
  Loop(w);
  modal_stack_.pop_back();
  if (main_ && !main_->Closed()) {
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

// Alt+Enter and F11 switch full screen; they make no character.
bool IsFullscreenKey(const SDL_KeyboardEvent& key) {
  return key.keysym.sym == SDLK_F11 ||
         ((key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT));
}

// The control code a key makes on its own, or 0 when it makes none or makes
// a text input event instead.
std::uint8_t ControlCode(const SDL_KeyboardEvent& key) {
  switch (key.keysym.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return kEnter;
    case SDLK_BACKSPACE: return kBackspace;
    case SDLK_ESCAPE: return kEscape;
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
    case SDL_SYSWMEVENT: {
      const SDL_SysWMmsg& msg = *event.syswm.msg;
      if (msg.subsystem != SDL_SYSWM_X11 || msg.msg.x11.event.type != DestroyNotify) break;
      SdlWindow* w = FindX11(msg.msg.x11.event.xdestroywindow.window);
      if (!w) break;
      // Destroyed by another client: a close by the window manager, except
      // that a main window gone while the help window is open cannot wait.
      w->Vanished();
      if (w == main_) {
        for (SdlWindow* m : modal_stack_) m->Close();
        main_->Close();
      } else {
        w->Close();
      }
      break;
    }
    case SDL_WINDOWEVENT: {
      SdlWindow* w = Find(event.window.windowID);
      if (!w) break;
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        // While a modal window is open only it may be closed.
        if (w == top) w->Close();
      } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                 event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        w->Exposed();
      }
      break;
    }
    case SDL_TEXTINPUT: {
      SdlWindow* w = Find(event.text.windowID);
      if (!w || w != top) break;
      // One key per typed character, as the game takes them: an input
      // method's double-byte character split into its Shift-JIS bytes would
      // have its second byte act as a letter.
      for (char byte : KeysFromUtf8(event.text.text)) {
        w->Events().OnKey(static_cast<std::uint8_t>(byte));
        if (w->Closed()) break;
      }
      break;
    }
    case SDL_KEYDOWN: {
      SdlWindow* w = Find(event.key.windowID);
      if (!w || w != top) break;
      if (IsFullscreenKey(event.key)) {
        if (w == main_ && !event.key.repeat) main_->ToggleFullscreen();
      } else if (const std::uint8_t code = ControlCode(event.key)) {
        w->Events().OnKey(code);
      }
      break;
    }
    case SDL_MOUSEMOTION: {
      SdlWindow* w = Find(event.motion.windowID);
      if (!w || w != top || w == main_) break;
      Point p;
      if (w->ImagePixelAt(event.motion.x, event.motion.y, p)) w->Events().OnMouseMove(p.x, p.y);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      SdlWindow* w = Find(event.button.windowID);
      if (!w || w != top || w == main_ || event.button.button != SDL_BUTTON_LEFT) break;
      Point p;
      const bool on_image = w->ImagePixelAt(event.button.x, event.button.y, p);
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
