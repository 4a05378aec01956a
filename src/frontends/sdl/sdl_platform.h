// The platform on SDL2: borderless windows drawn through SDL's software
// window surface (no OpenGL), our own timers, and a loop that sleeps until
// the next event or timer deadline.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/platform.h"
#include "platform/window_scaling.h"

union SDL_Event;
struct SDL_Window;

namespace platform {

class SdlWindow;
class SdlTimer;

// SDL cannot give the program what it needs to be seen (a window, a way to
// draw into it). what() says what failed, in one line.
class DisplayFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SdlPlatform : public Platform {
 public:
  explicit SdlPlatform(const DisplayOptions& display);
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // False when SDL could not start (no display).
  bool Ready() const { return ready_; }
  // The usable size of the display the main window opens on; the options
  // may be changed to suit it until the first window opens.
  Size UsableSize() const;
  void SetDisplay(const DisplayOptions& display) { display_ = display; }

  std::unique_ptr<Window> OpenWindow(const WindowLayout& layout, WindowEvents& events) override;
  std::unique_ptr<Timer> StartTimer(int interval_ms, std::function<void()> tick) override;
  void Run(Window& main) override;
  void ShowModal(Window& window) override;
  Clock& GetClock() override { return *clock_; }

 private:
  friend class SdlTimer;
  friend class SdlWindow;
  // The part of the display (the main window's, or the first) that windows
  // may take: without panels and docks.
  Rect UsableArea() const;
  // A hidden borderless window that can be drawn into; null when SDL cannot
  // make one. Throws DisplayFailure when the display offers no way to draw.
  SDL_Window* CreateDrawableWindow(const std::string& caption, Point at, Size size);
  // SDL has no framebuffer for this display: windows put their pixels on
  // the X11 window themselves.
  bool DrawsThroughX11() const { return draws_through_x11_; }
  void Register(SdlWindow* window);
  void Unregister(SdlWindow* window);

  // Handles events and timers until `window` closes.
  void TakeInput();
  void Loop(SdlWindow& window);
  void HandleEvent(const SDL_Event& event);
  void FireDueTimers();
  int MillisecondsToNextDeadline() const;
  void PresentAll();
  SdlWindow* Find(unsigned window_id) const;
  SdlWindow* FindX11(std::uint64_t x11_window) const;

  DisplayOptions display_;
  int scale_ = 0;  // of every window; chosen with the first
  bool ready_ = false;
  bool drawing_path_chosen_ = false, draws_through_x11_ = false;
  std::unique_ptr<Clock> clock_ = MakeSystemClock();
  std::vector<SdlWindow*> windows_;
  std::vector<SdlTimer*> timers_;
  SdlWindow* main_ = nullptr;
  std::vector<SdlWindow*> modal_stack_;
};

}  // namespace platform
