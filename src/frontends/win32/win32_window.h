// One borderless Win32 window showing what the desk composes, windowed or
// full screen on its monitor.
#pragma once

#include <windows.h>

#include <vector>

#include "frontends/win32/typed_keys.h"
#include "frontends/win32/window_provider.h"
#include "frontends/win32/win32_ime.h"
#include "platform/desk.h"

namespace platform {

class Win32Window : public NativeWindow {
 public:
  // Throws WindowFailure when Windows makes no window.
  Win32Window(DeskEntries& desk, WindowEntries& window, Rect frame, HWND owner);
  ~Win32Window() override;

  HWND Handle() const { return hwnd_; }
  // What is said of the screen, for a screen reader that listens.
  void Announce(const std::string& utf8);

  // Modal over another window, that one takes no key or click meanwhile
  // (its timers go on).
  void Show(NativeWindow* modal_over) override;
  void Hide() override;
  void Place(Rect frame) override;
  void SetFullScreen(bool on, Rect windowed) override;
  void Put(const std::vector<Rect>& areas) override;
  void SetTextCursor(Rect cursor) override;

  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

 private:
  LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);
  void Paint();
  void OnChar(WPARAM unit, LPARAM lparam);
  void OnPointer(UINT message, LPARAM lparam);
  // The window's UI Automation element, made when first needed; null while
  // UI Automation is not loaded.
  WindowProvider* Provider();

  DeskEntries& desk_;
  WindowEntries& window_;
  HWND hwnd_ = nullptr;
  HWND disabled_owner_ = nullptr;  // while modal over it
  const bool dialog_;                // owned by the main window
  WindowProvider* provider_ = nullptr;
  CharKey last_key_ = CharKey::kOther;
  Utf16Joiner joiner_;
  Win32Ime ime_;
  std::vector<Rgb> pixels_, scratch_;
};

}  // namespace platform
