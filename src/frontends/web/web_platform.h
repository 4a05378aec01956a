// The platform in a web page: each window a canvas, keys and pointer events
// from the page, and timers on the browser's. The game's loops stay loops:
// while one waits, the module is suspended (Asyncify) and the page runs; an
// event or the next timer deadline resumes it where it waited.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/host.h"
#include "platform/platform.h"

namespace platform {

class WebWindow;
class WebTimer;

class WebPlatform : public Platform {
 public:
  WebPlatform();
  ~WebPlatform() override;
  WebPlatform(const WebPlatform&) = delete;
  WebPlatform& operator=(const WebPlatform&) = delete;

  std::unique_ptr<Window> OpenWindow(const WindowLayout& layout, WindowEvents& events) override;
  std::unique_ptr<Timer> StartTimer(int interval_ms, std::function<void()> tick) override;
  void Run(Window& main) override;
  void ShowModal(Window& window) override;
  // Emscripten's steady clock is the page's performance.now(), its local
  // time the browser's Date: the posix clock reads both.
  Clock& GetClock() override { return *clock_; }

  // What the page reports, queued until the loop that is waiting takes it.
  struct Event {
    enum class Kind { kKey, kPointerMove, kPointerDown, kPointerUp, kRedraw } kind;
    int window_id = 0;
    int x = 0, y = 0;  // in the window's client pixels
    std::uint8_t key = 0;
  };
  void Post(const Event& event);

  // The page shows the machine switched off.
  void SwitchOff();

 private:
  friend class WebWindow;
  friend class WebTimer;

  // Handles events and timers until `window` closes.
  void Loop(WebWindow& window);
  void Handle(const Event& event);
  void FireDueTimers();
  double MillisecondsToNextDeadline() const;
  void PresentAll();
  WebWindow* Find(int id) const;

  std::unique_ptr<Clock> clock_ = MakeSystemClock();
  std::deque<Event> queue_;
  std::vector<WebWindow*> windows_;
  std::vector<WebTimer*> timers_;
  WebWindow* main_ = nullptr;
  std::vector<WebWindow*> modal_stack_;
  int next_window_id_ = 0;
};

}  // namespace platform
