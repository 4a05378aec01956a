// The platform in memory, for tests: windows are plain images, time moves only
// when the test says so, and events are a script the test writes beforehand.
//
// Keys, pointer moves and clicks go to the topmost window, as they would to
// the window the user is looking at: while a modal window is open the main
// window gets none.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/image_window.h"
#include "platform/platform.h"

namespace platform {

class HeadlessClock : public Clock {
 public:
  std::tm LocalNow() override { return now; }
  std::int64_t MonotonicNanoseconds() override { return monotonic_ns; }
  // Moves both clocks on, the calendar by whole seconds.
  void Advance(std::int64_t ns);

  std::tm now = Date(2026, 12, 15, 9, 0, 0);
  std::int64_t monotonic_ns = 0;
  std::int64_t sub_second_ns = 0;  // the calendar's fraction of a second

  static std::tm Date(int year, int month, int day, int hour, int minute, int second);
};

class HeadlessWindow;

class HeadlessPlatform : public Platform {
 public:
  HeadlessPlatform();
  ~HeadlessPlatform() override;

  std::unique_ptr<Window> OpenWindow(const WindowLayout& layout, WindowEvents& events) override;
  std::unique_ptr<Timer> StartTimer(int interval_ms, std::function<void()> tick) override;
  // Handles the script until `main` closes or the script runs out.
  void Run(Window& main) override;
  // Handles the script until `window` closes. When the script runs out first,
  // `on_modal_idle` may add to it; if it adds nothing, the window is closed as
  // a window manager would close it.
  void ShowModal(Window& window) override;
  Clock& GetClock() override { return clock; }

  // The script.
  void Key(std::uint8_t key);
  void Type(std::string_view keys);
  void MouseMove(int x, int y);
  void Click();
  void CloseRequest();  // the window manager closes the topmost window
  void Advance(std::int64_t ms);
  void AdvanceNanoseconds(std::int64_t ns);

  // Handles the whole script now, outside any window's loop.
  void Pump();

  // The windows that are open, oldest first, and what one of them shows.
  const std::vector<HeadlessWindow*>& Windows() const { return windows_; }
  HeadlessWindow* Topmost() const;
  Surface Screenshot(const HeadlessWindow& window) const;

  HeadlessClock clock;
  std::function<void(HeadlessPlatform&)> on_modal_idle;

 private:
  friend class HeadlessWindow;
  friend class HeadlessTimer;
  struct KeyEvent { std::uint8_t key; };
  struct MoveEvent { int x, y; };
  struct ClickEvent {};
  struct CloseEvent {};
  struct TimeEvent { std::int64_t ns; };
  using Event = std::variant<KeyEvent, MoveEvent, ClickEvent, CloseEvent, TimeEvent>;

  void Handle(const Event& event);
  void PassTime(std::int64_t ns);
  bool HandleNext();

  std::deque<Event> script_;
  std::vector<HeadlessWindow*> windows_;
  std::vector<class HeadlessTimer*> timers_;
  int modal_depth_ = 0;
};

class HeadlessWindow : public ImageWindow {
 public:
  HeadlessWindow(HeadlessPlatform& platform, const WindowLayout& layout, WindowEvents& events);
  ~HeadlessWindow() override;

 private:
  friend class HeadlessPlatform;
  HeadlessPlatform& platform_;
  bool shown_ = false;
};

}  // namespace platform
