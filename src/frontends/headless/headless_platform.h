// The front end in memory, for tests: it drives the shared layer (desk.h)
// as a real front end does, with native windows that are plain rectangles
// on a display of its own, time that moves only when the test says so, and
// native events from a script the test writes beforehand: typed keys, the
// pointer's moves, presses and releases in window pixels, F11, a window
// manager's close, the end of the session.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>
#include <variant>

#include "platform/desk.h"

namespace platform {

class HeadlessClock : public Clock {
 public:
  std::tm LocalNow() override { return now; }
  std::int64_t MonotonicNanoseconds() override { return monotonic_ns; }
  // Moves both clocks on, the calendar by whole seconds.
  void Advance(std::int64_t ns);

  std::tm now = Date(2026, 12, 15, 9, 0, 0);
  std::int64_t monotonic_ns = 0;
  std::int64_t sub_second_ns = 0;  // the calendar's fraction of a second

  static std::tm Date(int year, int month, int day, int hour, int minute, int second);
};

class HeadlessPlatform;

class HeadlessPort : public Port {
 public:
  // Which window a pointer event of the script comes to.
  enum class At { kTopmost, kMain };

  // The script.
  void Key(std::uint8_t key, At at = At::kTopmost);
  void Type(std::string_view keys);
  void FullScreenKey();
  void CrtKey();
  // The pointer at window pixel (x, y): at scale N a window shows each
  // client pixel as an N x N block, black around the picture in full screen.
  void PointerMove(int x, int y, At at = At::kTopmost);
  void PointerPress(int x, int y, At at = At::kTopmost);
  void PointerRelease(int x, int y, At at = At::kTopmost);
  void CloseRequest(At at = At::kTopmost);  // by the window manager
  void SessionEnds();
  void Advance(std::int64_t ms);
  void AdvanceNanoseconds(std::int64_t ns);

  // The display: all of it usable, 1280 x 1024 unless a test says otherwise.
  Rect screen{0, 0, 1280, 1024};
  // No window can be opened, as on a display that refuses them.
  bool refuses_windows = false;
  HeadlessClock clock;
  // Called when the script runs out while a modal window is open; when it
  // scripts nothing more, the window is closed as a window manager would
  // close it.
  std::function<void(HeadlessPlatform&)> on_modal_idle;

  // Port.
  std::unique_ptr<NativeWindow> Open(DeskWindow& window, Rect frame, bool is_main) override;
  Rect UsableArea() override { return screen; }
  bool WaitAndDispatch(std::int64_t deadline_ns) override;
  Clock& GetClock() override { return clock; }

 private:
  struct KeyEvent { std::uint8_t key; At at; };
  struct FullScreenEvent {};
  struct CrtEvent {};
  struct PointerEvent {
    enum class Kind { kMove, kPress, kRelease } kind;
    int x, y;
    At at;
  };
  struct CloseEvent { At at; };
  struct EndEvent {};
  struct TimeEvent { std::int64_t ns; };
  using Event = std::variant<KeyEvent, FullScreenEvent, CrtEvent, PointerEvent, CloseEvent, EndEvent, TimeEvent>;

  void Handle(const Event& event);
  DeskWindow* Target(At at) const;

  std::deque<Event> script_;
};

class HeadlessPlatform : public HeadlessPort, public Desk {
 public:
  explicit HeadlessPlatform(const DisplayOptions& display = {})
      : Desk(static_cast<HeadlessPort&>(*this), display) {}

  using Desk::GetClock;
  using HeadlessPort::CloseRequest;
  using HeadlessPort::CrtKey;
  using HeadlessPort::FullScreenKey;
  using HeadlessPort::Key;
  using HeadlessPort::PointerMove;
  using HeadlessPort::PointerPress;
  using HeadlessPort::PointerRelease;

  // A left press and release at window pixel (x, y).
  void Click(int x, int y, At at = At::kTopmost) {
    PointerPress(x, y, at);
    PointerRelease(x, y, at);
  }
  // Handles the whole script now in the main window's loop.
  void Pump();
  // What a window shows, at 1x.
  Surface Screenshot(const DeskWindow& window) const;
  // What a window shows on the display, as the desk put it there: at its
  // scale, with the look.
  const Surface& ScreenPixels(const DeskWindow& window) const;
};

}  // namespace platform
