// One borderless Win32 window showing the shared window state (ImageWindow)
// at a whole-number scale, windowed or full screen.
#pragma once

#include <windows.h>

#include <vector>

#include "frontends/win32/typed_keys.h"
#include "platform/image_window.h"

namespace platform {

class Win32Platform;

class Win32Window : public ImageWindow {
 public:
  Win32Window(Win32Platform& platform, const WindowLayout& layout, WindowEvents& events, HWND owner);
  ~Win32Window() override;
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  HWND Handle() const { return hwnd_; }
  void Show();
  // Puts what changed since the last call on the screen.
  void Present();
  void SetFullScreen(bool on);

  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

 private:
  void OnClose() override;
  LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);
  void Paint();
  void OnChar(WPARAM unit);
  void OnPointer(UINT message, LPARAM lparam);
  // The image pixel under a client position, false where it is off the image.
  bool ImagePoint(int client_x, int client_y, int& x, int& y) const;
  // Windowed: the client area at the scale, centred on the work area of
  // `monitor`.
  void PlaceWindowed(HMONITOR monitor);

  Win32Platform& platform_;
  HWND hwnd_ = nullptr;
  int scale_ = 1;
  // Where the scaled client area lies in the window's own client area: at
  // its top-left when windowed, centred on black in full screen.
  int origin_x_ = 0, origin_y_ = 0;
  bool fullscreen_ = false;
  RECT windowed_rect_{};
  int windowed_scale_ = 1;
  bool shown_ = false;
  bool pressed_on_image_ = false;
  CharKey last_key_ = CharKey::kOther;
  Utf16Joiner joiner_;
  std::vector<Rgb> pixels_, scratch_;
};

}  // namespace platform
