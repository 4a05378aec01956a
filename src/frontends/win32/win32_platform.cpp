/*
 * Opens the desk's windows, measures their work area and runs one round of waiting and
 * dispatching. The main window's handle, kept by Open, owns later windows and picks the monitor.
 */
#include "frontends/win32/win32_platform.h"

#include <algorithm>

#include "frontends/win32/win32_window.h"

namespace platform {

std::unique_ptr<NativeWindow> Win32Port::Open(DeskWindow& window, Rect frame, bool is_main) {
  auto native = std::make_unique<Win32Window>(TheDesk(), window, frame, is_main ? nullptr : main_);
  if (is_main) main_ = native->Handle();
  return native;
}

Rect Win32Port::UsableArea() {
  // main_ is not cleared when its window goes, hence IsWindow.
  HMONITOR monitor = main_ && IsWindow(main_) ? MonitorFromWindow(main_, MONITOR_DEFAULTTONEAREST)
                                              : MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoW(monitor, &info);
  return {info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom};
}

bool Win32Port::WaitAndDispatch(std::int64_t deadline_ns) {
  DWORD timeout_ms = INFINITE;
  if (deadline_ns >= 0) {
    // Rounded up: waking before the deadline would only wait again.
    const std::int64_t left = std::max<std::int64_t>(0, deadline_ns - clock_->MonotonicNanoseconds());
    // 1,500,000 ns left waits 2 ms. The cap stays below INFINITE, which would mean no timeout.
    timeout_ms = static_cast<DWORD>(std::min<std::int64_t>((left + 999'999) / 1'000'000, INFINITE - 1));
  }
  // MWMO_INPUTAVAILABLE also wakes for messages already seen but left in the queue.
  MsgWaitForMultipleObjectsEx(0, nullptr, timeout_ms, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  MSG message;
  // LoopDone is asked before a message is removed, so the rest stay queued once the loop ends.
  while (!TheDesk().LoopDone() && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // The program is asked to end.
      TheDesk().EndSession();
      break;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return true;
}

}  // namespace platform
