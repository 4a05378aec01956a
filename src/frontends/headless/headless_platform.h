// The front end in memory, for tests: it drives the shared layer (desk.h)
// as a real front end does, with native windows that are plain rectangles
// on a display of its own, time that moves only when the test says so, and
// native events from a script the test writes beforehand: key downs (the
// desk decides what they make, as for every front end) and key bytes typed
// as the game takes them, an input method's compositions and committed
// text, the pointer's moves, presses and releases in window pixels, a window
// manager's close, the end of the session.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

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

  // The script. A key down (Desk::KeyDown); its text, if any, is kept.
  void Press(const KeyStroke& press, At at = At::kTopmost);
  // Key bytes as the game takes them (Desk::Key).
  void Key(std::uint8_t key, At at = At::kTopmost);
  void Type(std::string_view keys);
  // An input method: what it composes (Desk::Composition), and the UTF-8
  // text it commits (Desk::Text).
  void Compose(std::string_view utf8, int target_begin, int target_end, At at = At::kTopmost);
  void Commit(std::string_view utf8, At at = At::kTopmost);
  void FullScreenKey();  // F11
  void CrtKey();         // F2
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
  // Windows keep what the desk puts on them, for the tests of the picture
  // on the screen; a long run that looks only at the game's own images does
  // without the cost.
  bool keeps_pixels = true;
  HeadlessClock clock;
  // Called when the script runs out while a modal window is open; when it
  // scripts nothing more, the window is closed as a window manager would
  // close it.
  std::function<void(HeadlessPlatform&)> on_modal_idle;
  // Every text cursor the desk told a native window, in order.
  struct TextCursor {
    const WindowEntries* window;
    Rect cursor;
  };
  std::vector<TextCursor> text_cursors;
  // What the desk made of every key down of the script, in order.
  std::vector<KeyDecision> key_decisions;
  // Everything the desk said of the screen, in order, while `listens`.
  std::vector<Utterance> said;
  bool listens = true;

  // Port.
  std::unique_ptr<NativeWindow> Open(WindowEntries& window, Rect frame, bool is_main) override;
  Rect UsableArea() override { return screen; }
  bool WaitAndDispatch(std::int64_t deadline_ns) override;
  Clock& GetClock() override { return clock; }
  bool Listens() const override { return listens; }
  void Say(const Utterance& utterance) override { said.push_back(utterance); }

 private:
  struct KeyEvent { std::uint8_t key; At at; };
  struct KeyDownEvent { KeyStroke press; std::string text; At at; };
  struct CompositionEvent { std::string utf8; int target_begin, target_end; At at; };
  struct CommitEvent { std::string utf8; At at; };
  struct PointerEvent {
    enum class Kind { kMove, kPress, kRelease } kind;
    int x, y;
    At at;
  };
  struct CloseEvent { At at; };
  struct EndEvent {};
  struct TimeEvent { std::int64_t ns; };
  using Event = std::variant<KeyEvent, KeyDownEvent, CompositionEvent, CommitEvent, PointerEvent, CloseEvent, EndEvent, TimeEvent>;

  void Handle(const Event& event);
  WindowEntries* Target(At at) const;

  std::deque<Event> script_;
};

class HeadlessPlatform : public HeadlessPort, public Desk {
 public:
  explicit HeadlessPlatform(const DisplayOptions& display = {})
      : Desk(static_cast<HeadlessPort&>(*this), display) {}

  using Desk::GetClock;
  using HeadlessPort::CloseRequest;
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
  // The window's pixels as a front end puts them: at its scale and
  // placement, black around the picture.
  Surface WindowPixels(const DeskWindow& window) const;
  // The window's pixels as the desk has put them so far, piece by piece.
  const Surface& PutPixels(const DeskWindow& window) const;
};

}  // namespace platform
