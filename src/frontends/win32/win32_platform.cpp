#include "frontends/win32/win32_platform.h"

#include <windows.h>

#include <map>

#include "frontends/win32/win32_window.h"
#include "platform/compose.h"
#include "platform/window_scaling.h"

namespace platform {
namespace {

class Win32Timer;

// Thread timers are told apart by their ids alone.
std::map<UINT_PTR, Win32Timer*>& TimersById() {
  static std::map<UINT_PTR, Win32Timer*> timers;
  return timers;
}

class Win32Timer : public Timer {
 public:
  Win32Timer(Win32Platform& platform, int interval_ms, std::function<void()> tick)
      : platform_(platform), tick_(std::move(tick)) {
    SetInterval(interval_ms);
  }
  ~Win32Timer() override { Stop(); }

  void SetInterval(int ms) override {
    if (ms == interval_ms_) return;
    interval_ms_ = ms;
    Stop();
    // A thread timer: WM_TIMER comes through whichever message loop runs,
    // so the cursor goes on blinking while the help window is open.
    id_ = SetTimer(nullptr, 0, static_cast<UINT>(ms), &Win32Timer::Fire);
    if (id_) TimersById()[id_] = this;
  }

 private:
  void Stop() {
    if (!id_) return;
    KillTimer(nullptr, id_);
    TimersById().erase(id_);
    id_ = 0;
  }

  static void CALLBACK Fire(HWND, UINT, UINT_PTR id, DWORD) {
    const auto it = TimersById().find(id);
    if (it == TimersById().end()) return;
    // The tick may end the timer itself; the platform outlives it.
    Win32Platform& platform = it->second->platform_;
    it->second->tick_();
    platform.PresentAll();
  }

  Win32Platform& platform_;
  std::function<void()> tick_;
  int interval_ms_ = -1;
  UINT_PTR id_ = 0;
};

}  // namespace

Win32Platform::Win32Platform(const DisplayOptions& display) : display_(display) {}

Win32Platform::~Win32Platform() = default;

int Win32Platform::ChosenScale(int width, int height, int area_width, int area_height) {
  if (display_.scale > 0) return display_.scale;
  if (scale_ == 0) scale_ = DefaultScale({width, height}, {area_width, area_height});
  return scale_;
}

Size Win32Platform::UsableSize() const {
  RECT work{};
  if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) return {};
  return {work.right - work.left, work.bottom - work.top};
}

std::unique_ptr<Window> Win32Platform::OpenWindow(const WindowLayout& layout, WindowEvents& events) {
  // The first window is the main one; the others are owned by it.
  HWND owner = windows_.empty() ? nullptr : windows_.front()->Handle();
  auto window = std::make_unique<Win32Window>(*this, layout, events, owner);
  if (!window->Handle()) ready_ = false;
  return window;
}

std::unique_ptr<Timer> Win32Platform::StartTimer(int interval_ms, std::function<void()> tick) {
  return std::make_unique<Win32Timer>(*this, interval_ms, std::move(tick));
}

void Win32Platform::Run(Window& main) {
  main_ = &static_cast<Win32Window&>(main);
  main_->Show();
  Loop(*main_);
  main_ = nullptr;
}

void Win32Platform::ShowModal(Window& window) {
  auto& w = static_cast<Win32Window&>(window);
  modal_stack_.push_back(&w);
  // The main window takes no key or click meanwhile; its timers go on.
  if (main_ && main_->Handle()) EnableWindow(main_->Handle(), FALSE);
  w.Show();
  w.Events().OnActivate();
  Loop(w);
  modal_stack_.pop_back();
  if (main_ && main_->Handle()) {
    EnableWindow(main_->Handle(), TRUE);
    if (!main_->Closed()) {
      SetForegroundWindow(main_->Handle());
      SetFocus(main_->Handle());
    }
  }
}

void Win32Platform::Loop(Win32Window& window) {
  PresentAll();
  while (!window.Closed()) {
    MSG message;
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got <= 0) {
      // WM_QUIT (or no message queue): the program is asked to end.
      CloseAll();
      if (got == 0) PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
    PresentAll();
  }
}

void Win32Platform::PresentAll() {
  for (Win32Window* w : windows_) w->Present();
}

void Win32Platform::CloseAll() {
  for (Win32Window* w : modal_stack_) w->Close();
  if (main_) main_->Close();
}

}  // namespace platform
