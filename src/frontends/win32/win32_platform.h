// The Windows front end on Win32: borderless popup windows painted from what
// the desk composes, and Windows' messages handed to the desk. Everything
// else (routing, clicks, timers, full-screen and drag policy, placement, the
// loops) is the desk's.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>

#include "platform/desk.h"
#include "platform/host.h"

namespace platform {

class Win32Port : public Port {
 public:
  Win32Port() = default;
  Win32Port(const Win32Port&) = delete;
  Win32Port& operator=(const Win32Port&) = delete;

  // The first window is the main one, on the taskbar; the others are owned
  // by it, stay above it and are not.
  std::unique_ptr<NativeWindow> Open(WindowEntries& window, Rect frame, bool is_main) override;
  // The work area of the main window's monitor (the primary one before).
  Rect UsableArea() override;
  bool WaitAndDispatch(std::int64_t deadline_ns) override;
  Clock& GetClock() override { return *clock_; }
  // As a UI Automation notification on the topmost window.
  // A UI Automation client listens where Windows can raise its
  // notifications (from Windows 10 version 1709).
  bool Listens() const override;
  void Say(const Utterance& utterance) override;

 private:
  std::unique_ptr<Clock> clock_ = MakeSystemClock();
  HWND main_ = nullptr;
};

}  // namespace platform
