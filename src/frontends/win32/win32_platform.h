// The platform on Win32: borderless popup windows painted from the shared
// composition at a whole-number scale, thread timers (they tick in any
// message loop, a modal one too), and the Windows host services' clock.
#pragma once

#include <memory>
#include <vector>

#include "platform/host.h"
#include "platform/platform.h"
#include "platform/window_scaling.h"

namespace platform {

class Win32Window;

class Win32Platform : public Platform {
 public:
  explicit Win32Platform(const DisplayOptions& display);
  ~Win32Platform() override;
  Win32Platform(const Win32Platform&) = delete;
  Win32Platform& operator=(const Win32Platform&) = delete;

  std::unique_ptr<Window> OpenWindow(const WindowLayout& layout, WindowEvents& events) override;
  std::unique_ptr<Timer> StartTimer(int interval_ms, std::function<void()> tick) override;
  void Run(Window& main) override;
  void ShowModal(Window& window) override;
  Clock& GetClock() override { return *clock_; }

  // What a window needs to know of the others.
  Win32Window* Main() const { return main_; }
  // The window that takes keys and clicks: the last modal one, or the main.
  Win32Window* Top() const { return modal_stack_.empty() ? main_ : modal_stack_.back(); }
  const DisplayOptions& Display() const { return display_; }
  // The work area of the primary monitor, where the main window opens; the
  // options may be changed to suit it until the first window opens.
  Size UsableSize() const;
  void SetDisplay(const DisplayOptions& display) { display_ = display; }
  // The scale every window is shown at: the one asked for, or the default
  // for the first window opened on its monitor's work area.
  int ChosenScale(int width, int height, int area_width, int area_height);
  // False when a window could not be made.
  bool Ready() const { return ready_; }
  void PresentAll();
  // The session is ending: every window closes.
  void CloseAll();

 private:
  friend class Win32Window;
  void Loop(Win32Window& window);

  DisplayOptions display_;
  int scale_ = 0;
  bool ready_ = true;
  std::unique_ptr<Clock> clock_ = MakeSystemClock();
  std::vector<Win32Window*> windows_;
  Win32Window* main_ = nullptr;
  std::vector<Win32Window*> modal_stack_;
};

}  // namespace platform
