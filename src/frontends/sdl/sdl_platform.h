// The Linux front end on SDL2: native windows drawn through SDL's software
// window surface (no OpenGL), and SDL's events handed to the desk. Everything
// else (routing, clicks, timers, full-screen and drag policy, placement,
// the loops) is the desk's.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frontends/atspi/atspi_bridge.h"
#include "platform/desk.h"
#include "platform/host.h"

union SDL_Event;
union _XEvent;
using XEvent = _XEvent;
struct SDL_Window;

namespace platform {

class SdlWindow;

class SdlPort : public Port {
 public:
  SdlPort();
  ~SdlPort() override;
  SdlPort(const SdlPort&) = delete;
  SdlPort& operator=(const SdlPort&) = delete;

  // False when SDL could not start (no display).
  bool Ready() const { return ready_; }

  std::unique_ptr<NativeWindow> Open(WindowEntries& window, Rect frame, bool is_main) override;
  Rect UsableArea() override;
  bool WaitAndDispatch(std::int64_t deadline_ns) override;
  Clock& GetClock() override { return *clock_; }
  // A screen reader listens where the accessibility bridge is up.
  bool Listens() const override { return bridge_ && bridge_->Ready(); }
  void Say(const Utterance& utterance) override;

 private:
  friend class SdlWindow;
  void TakeInput();
  // A hidden borderless window that can be drawn into. Throws WindowFailure
  // where there is none, or no way to draw into one.
  SDL_Window* CreateDrawableWindow(const std::string& caption, Rect frame);
  // SDL has no framebuffer for this display: windows put their pixels on
  // the X11 window themselves.
  bool DrawsThroughX11() const { return draws_through_x11_; }
  void Dispatch(const SDL_Event& event);
  void Composition(SdlWindow* window, const char* utf8, int start, int length);
  bool KeyBelongsToInputMethod(const SdlWindow& window) const;
  SdlWindow* FindX11(std::uint64_t x11_window) const;
  // Gives SDL the text cursor's rectangle (window pixels) for the input
  // method, to be given again once it has settled; RetellTextCursor gives it
  // again now: the one the desk last told.
  void TellTextCursor(Rect cursor);
  void RetellTextCursor();
  // The accessibility bridge, started once the first frame is up and only
  // where an accessibility bus is announced (atspi_bridge.h).
  void StartBridge();
  // Tells the bridge the windows and their text, where they changed.
  void ShowToBridge();
  // A key as X gave it, for the screen reader first.
  void KeyToBridge(const XEvent& event);

  bool ready_ = false;
  bool drawing_path_chosen_ = false, draws_through_x11_ = false;
  std::unique_ptr<Clock> clock_ = MakeSystemClock();
  // The main window's SDL window, whose display windows go on: asked for
  // before the desk is made too, with no window yet.
  SDL_Window* main_handle_ = nullptr;
  // Whether a composition ended within the batch of events being handled
  // (whether one shows is the desk's window's to say).
  bool composition_ended_in_batch_ = false;
  // When (the clock's monotonic nanoseconds) the text cursor is to be given
  // to SDL again; -1: not again.
  std::int64_t retell_text_cursor_at_ns_ = -1;
  bool bridge_probed_ = false;
  std::unique_ptr<atspi::Bridge> bridge_;
  // SDL's event type for the bridge's calls (0: none registered).
  std::uint32_t bridge_event_ = 0;
  std::vector<atspi::WindowText> shown_to_bridge_;
  std::uintptr_t active_shown_to_bridge_ = 0;
  // The screen reader took the key whose SDL events come next.
  bool key_taken_ = false, text_taken_ = false;
};

}  // namespace platform
