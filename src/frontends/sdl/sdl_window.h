// One native window of the SDL2 front end: an SDL window showing what the
// desk composes, through SDL's window surface or, where SDL has none, an
// X11 canvas of its own.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "frontends/sdl/x11_canvas.h"
#include "platform/desk.h"

struct SDL_Window;

namespace platform {

class SdlPort;

class SdlWindow : public NativeWindow {
 public:
  SdlWindow(SdlPort& port, DeskEntries& desk, WindowEntries& window, Rect frame);
  ~SdlWindow() override;

  void Show(NativeWindow* modal_over) override;
  void Hide() override;
  void Place(Rect frame) override;
  void SetFullScreen(bool on, Rect windowed) override;
  void Put(const std::vector<Rect>& areas) override;
  void SetTextCursor(Rect cursor) override;

  // Whether a left press at window pixel (x, y) moves the window.
  bool StartsDrag(int x, int y) const;
  // Tells the desk where the window is now and how big.
  void ReportFrame();
  // Another client destroyed the window: SDL must not draw into it again.
  void Vanished() { vanished_ = true; }

  WindowEntries& Owner() const { return window_; }
  // The window an SDL event names, through the SDL window's own data; null
  // for a window that is not (or no longer) ours.
  static SdlWindow* Find(unsigned window_id);
  // The native window of one of the desk's windows.
  static SdlWindow& Of(const WindowEntries& window) { return static_cast<SdlWindow&>(window.Native()); }
  // The X11 window, or 0 on another video driver.
  std::uint64_t X11Id() const { return x11_id_; }
  SDL_Window* Handle() const { return handle_; }

 private:
  SdlPort& port_;
  DeskEntries& desk_;
  WindowEntries& window_;
  SDL_Window* handle_ = nullptr;
  std::uint64_t x11_id_ = 0;
  bool vanished_ = false;
  std::vector<Rgb> staging_, scratch_;
  std::unique_ptr<X11Canvas> canvas_;  // where SDL cannot draw
};

}  // namespace platform
