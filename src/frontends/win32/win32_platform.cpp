/*
 * Opens the desk's windows, waits for and dispatches Windows' messages, and passes what is to be
 * spoken to the topmost window. Open keeps the main window's handle, which then owns the later
 * windows and picks the monitor for UsableArea, so the main window has to be opened first.
 */
#include "frontends/win32/win32_platform.h"

#include "frontends/win32/ui_automation.h"
#include "frontends/win32/win32_window.h"

namespace platform {

std::unique_ptr<NativeWindow> Win32Port::Open(WindowEntries& window, Rect frame, bool is_main) {
  // A screen reader that runs already hears the first screen too, before
  // it has asked for any window.
  BOOL screen_reader = FALSE;
  if (is_main && SystemParametersInfoW(SPI_GETSCREENREADER, 0, &screen_reader, 0) && screen_reader) {
    UiAutomation::Load();
  }
  auto native = std::make_unique<Win32Window>(TheDesk(), window, frame, is_main ? nullptr : main_);
  if (is_main) main_ = native->Handle();
  return native;
}

Rect Win32Port::UsableArea() {
  // The handle can outlive its window, hence IsWindow; without a live main window the monitor at
  // the origin counts.
  HMONITOR monitor = main_ && IsWindow(main_) ? MonitorFromWindow(main_, MONITOR_DEFAULTTONEAREST)
                                              : MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoW(monitor, &info);
  return {info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom};
}

bool Win32Port::Listens() const {
  const UiAutomation* uia = UiAutomation::Loaded();
  return uia && uia->RaiseNotificationEvent && uia->ClientsAreListening();
}

void Win32Port::Say(const Utterance& utterance) {
  if (WindowEntries* top = TheDesk().Topmost()) static_cast<Win32Window&>(top->Native()).Announce(utterance.Text());
}

bool Win32Port::WaitAndDispatch(std::int64_t deadline_ns) {
  const auto timeout_ms = static_cast<DWORD>(WaitMilliseconds(deadline_ns, clock_->MonotonicNanoseconds(), INFINITE));
  // MWMO_INPUTAVAILABLE also wakes for input already seen but still queued, which would otherwise
  // wait for the deadline.
  MsgWaitForMultipleObjectsEx(0, nullptr, timeout_ms, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  MSG message;
  // LoopDone is asked before each message is removed, so once a handler ends the loop the
  // remaining messages stay queued.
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
