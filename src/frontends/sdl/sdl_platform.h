// The platform on SDL2: borderless windows drawn through SDL's software
// window surface (no OpenGL), our own timers, and a loop that sleeps until
// the next event or timer deadline.
#pragma once

#include <memory>
#include <vector>

#include "platform/platform.h"
#include "hosts/posix/system_clock.h"

union SDL_Event;

namespace platform {

class SdlWindow;
class SdlTimer;

class SdlPlatform : public Platform {
 public:
  explicit SdlPlatform(const DisplayOptions& display);
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // False when SDL could not start (no display).
  bool Ready() const { return ready_; }

  std::unique_ptr<Window> OpenWindow(const WindowLayout& layout, WindowEvents& events) override;
  std::unique_ptr<Timer> StartTimer(int interval_ms, std::function<void()> tick) override;
  void Run(Window& main) override;
  void ShowModal(Window& window) override;
  Clock& GetClock() override { return clock_; }

 private:
  friend class SdlWindow;
  friend class SdlTimer;

  // Handles events and timers until `window` closes.
  void Loop(SdlWindow& window);
  void HandleEvent(const SDL_Event& event);
  void FireDueTimers();
  int MillisecondsToNextDeadline() const;
  void PresentAll();
  SdlWindow* Find(unsigned window_id) const;

  DisplayOptions display_;
  bool ready_ = false;
  SystemClock clock_;
  std::vector<SdlWindow*> windows_;
  std::vector<SdlTimer*> timers_;
  SdlWindow* main_ = nullptr;
  std::vector<SdlWindow*> modal_stack_;
};

}  // namespace platform
