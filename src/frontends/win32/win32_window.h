// One borderless Win32 window showing what the desk composes, windowed or
// full screen on its monitor.
#pragma once

#include <windows.h>

#include <vector>

#include "frontends/win32/typed_keys.h"
#include "platform/desk.h"

namespace platform {

class Win32Window : public NativeWindow {
 public:
  // Throws WindowFailure when Windows makes no window.
  Win32Window(Desk& desk, DeskWindow& window, Rect frame, HWND owner);
  ~Win32Window() override;
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  HWND Handle() const { return hwnd_; }

  void Show() override;
  void Hide() override;
  void Raise() override;
  void Place(Rect frame) override;
  void SetFullScreen(bool on) override;
  void ModalOver(NativeWindow* owner) override;
  void Put(const std::vector<Rect>& areas) override;

  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

 private:
  LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);
  void Paint();
  void OnChar(WPARAM unit);
  void OnPointer(UINT message, LPARAM lparam);

  Desk& desk_;
  DeskWindow& window_;
  HWND hwnd_ = nullptr;
  HWND disabled_owner_ = nullptr;  // while modal over it
  RECT windowed_rect_{};
  CharKey last_key_ = CharKey::kOther;
  Utf16Joiner joiner_;
  std::vector<Rgb> pixels_, scratch_;
};

}  // namespace platform
