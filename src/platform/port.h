// What a front end is to the desk (desk.h), and all it is: the one file a
// porter reads. A front end implements Port and NativeWindow; it may call
// DecideKey, the desk's entry points (DeskEntries, through Port::TheDesk)
// and a window's (WindowEntries), and nothing else of the desk but what its
// main does: build the Desk (desk.h) on the port and run the game on it. The
// rules those calls follow are the desk's (desk.h); README.md's "Porting" table
// lists the functions here one by one, in this order
// (tests/layout/check_porting.sh holds the two together).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "platform/speech.h"
#include "platform/window_scaling.h"

namespace platform {

// The modifiers held with a key. Windows and browsers report AltGr as Ctrl
// and Alt together.
inline constexpr unsigned kShift = 1, kCtrl = 2, kAlt = 4, kMeta = 8;  // kMeta: Windows, Super, Command

// A key pressed, as a front end tells it after translating its own key
// codes: only what the desk's key rules go by.
struct KeyStroke {
  enum class Name : std::uint8_t { kOther, kEnter, kBackspace, kEscape, kF2, kF11, kLetter };
  Name name = Name::kOther;
  char letter = 0;  // kLetter: 'a' to 'z', as the keyboard's layout names the key
  // The character the key types, where the platform tells it with the key
  // (a page's keydown); empty where typed text comes on its own, through
  // DeskEntries::Text.
  std::string_view text = {};
  unsigned modifiers = 0;
  bool repeat = false;  // the key held down, repeating
  // An input method is composing, or took this key to end its composition.
  bool composing = false;

  // A letter key, 'a' to 'z'.
  static KeyStroke Letter(char letter, unsigned modifiers = 0) {
    return {.name = Name::kLetter, .letter = letter, .modifiers = modifiers};
  }
};

// What the desk makes of a key down.
struct KeyDecision {
  enum class Act : std::uint8_t { kNothing, kFullScreen, kGlass, kKey, kText };
  Act act = Act::kNothing;
  std::uint8_t key = 0;  // kKey: the control code
  // The key is the program's: the platform gives it no meaning of its own
  // (a page prevents the browser's default action, Windows its system
  // key's). A Ctrl+letter stays the platform's too: the browser keeps its
  // shortcuts.
  bool taken = false;
};

// The key rules, for every front end. Pure: a page must know at once,
// before the key is handled, whether the browser may have it.
KeyDecision DecideKey(const KeyStroke& press);

class NativeWindow;

// One of the program's windows, as the desk keeps it: what a native window
// shows.
class WindowEntries {
 public:
  // The caption, the client area and where the image lies in it.
  virtual const WindowLayout& Layout() const = 0;
  // Composes window pixels `area` (black around the picture) into `out`,
  // whose row `y` starts at out[(y - area.y0) * pitch]; `scratch` is the
  // caller's, kept from call to call to save allocations.
  virtual void Compose(Rect area, Rgb* out, int pitch, std::vector<Rgb>& scratch) const = 0;
  // Where the picture lies in the window now, and at which scale.
  virtual Placement Picture() const = 0;
  // The window's frame, in the display's pixels, as the desk last placed it
  // or was told it.
  virtual Rect Frame() const = 0;
  // The native window the front end made for it (Port::Open).
  virtual NativeWindow& Native() const = 0;
  // An input method's composition is showing in it.
  virtual bool Composing() const = 0;
  // The window's text, a row a string in the screen's own bytes (speech.h's
  // UnicodeOfRow reads them), for the platform's assistive technology; none
  // for a window that shows no text.
  virtual const std::vector<std::string>& Rows() const = 0;
  // The text row the cursor is in.
  virtual int CursorRow() const = 0;

 protected:
  ~WindowEntries() = default;
};

// One window as a front end makes it: created hidden, placed where the desk
// says. Its events go to the desk's entry points.
class NativeWindow {
 public:
  // A native window is one toolkit window, never copied.
  NativeWindow() = default;
  NativeWindow(const NativeWindow&) = delete;
  NativeWindow& operator=(const NativeWindow&) = delete;
  virtual ~NativeWindow() = default;
  // Visible and raised, with the keyboard (again, for a window already shown:
  // a modal window over it has gone). While `modal_over` is not null, the
  // window is modal over that one until hidden.
  virtual void Show(NativeWindow* modal_over) = 0;
  // Hidden, and modal over nothing any more.
  virtual void Hide() = 0;
  // Moves and sizes the window to `frame`, in the display's pixels.
  virtual void Place(Rect frame) = 0;
  // The main window's full screen, as the platform makes it; the front end
  // reports the frame the window then has through DeskEntries::Placed.
  // Leaving it, `windowed` is the frame the window had before, to go back to.
  virtual void SetFullScreen(bool on, Rect windowed) = 0;
  // Puts these rectangles of window pixels on the screen, their pixels from
  // WindowEntries::Compose.
  virtual void Put(const std::vector<Rect>& areas) = 0;
  // Where the text cursor is, in window pixels (the cursor cell's rectangle
  // at the current scale and placement): the input method's composition and
  // candidate list go there. Sent whenever it changes: the cursor moved, the
  // scale, full screen or the window's placement changed.
  virtual void SetTextCursor(Rect cursor) = 0;
};

// What a front end reports. `window` is the window the native event came
// to; the desk decides whether it takes it. A platform whose keyboard
// belongs to no window of its own (a page) leaves `window` out: the topmost
// window takes its keys.
class DeskEntries {
 public:
  // A key down, and what the desk made of it.
  virtual KeyDecision KeyDown(WindowEntries& window, const KeyStroke& press) = 0;
  virtual KeyDecision KeyDown(const KeyStroke& press) = 0;
  // Typed or committed text: one key per character, control characters none
  // (a key's control code comes with its key down).
  virtual void Text(WindowEntries& window, std::string_view utf8) = 0;
  virtual void Text(std::string_view utf8) = 0;
  // A key byte as the game takes it, routed as any key: the in-memory
  // front end's script types bytes so; the real front ends' keys come
  // through KeyDown and Text.
  virtual void Key(WindowEntries& window, std::uint8_t key) = 0;
  // What the input method is composing in `window`, as UTF-8 (empty: no
  // composition any more, committed or cancelled), and the characters
  // [target_begin, target_end) of it being converted now. Committed text
  // comes through Text; the Enter or Escape that commits or cancels a
  // composition must not come as a key too.
  virtual void Composition(WindowEntries& window, std::string_view utf8, int target_begin, int target_end) = 0;
  virtual void Composition(std::string_view utf8, int target_begin, int target_end) = 0;
  // The pointer, in window pixels: a move, a press and a release of the
  // left button.
  virtual void PointerMove(WindowEntries& window, int x, int y) = 0;
  virtual void PointerPress(WindowEntries& window, int x, int y) = 0;
  virtual void PointerRelease(WindowEntries& window, int x, int y) = 0;
  // Whether a left press at window pixel (x, y) moves the window (the front
  // end then moves it natively, as by a title bar).
  virtual bool StartsDrag(const WindowEntries& window, int x, int y) const = 0;
  // The window manager's close of a window.
  virtual void CloseRequest(WindowEntries& window) = 0;
  // The session ends: every window closes.
  virtual void EndSession() = 0;
  // Another program destroyed the window: nothing may be drawn into it again.
  virtual void Destroyed(WindowEntries& window) = 0;
  // The window's frame, in the display's pixels, is now `frame`.
  virtual void Placed(WindowEntries& window, Rect frame) = 0;
  // Part of the window must be drawn again.
  virtual void Exposed(WindowEntries& window) = 0;
  // The display's usable area (a page's viewport) changed.
  virtual void DisplayChanged() = 0;
  // Fires the timers that are due, then puts what changed on the screen: for
  // a platform that runs a loop of its own for a while (Windows, while a
  // window is being moved), or that lets a waiting loop sleep on through a
  // timer (a page, whose waiting loop is costly to wake). The next timer's
  // deadline, as WaitAndDispatch is given it (-1: none).
  virtual std::int64_t Tick() = 0;
  // The innermost loop's window has closed: the front end stops handing
  // over events until the loop is entered again.
  virtual bool LoopDone() const = 0;
  // The main window (null before it opens, and after it is gone), and the
  // window that takes keys and the pointer now (null while none is shown).
  virtual WindowEntries* Main() const = 0;
  virtual WindowEntries* Topmost() const = 0;
  // The windows open now, the main window first.
  virtual std::vector<WindowEntries*> Windows() const = 0;
  // The text cursor last told to `window`'s native window (SetTextCursor);
  // none when another window's was told since.
  virtual std::optional<Rect> TextCursorOf(const WindowEntries& window) const = 0;

 protected:
  ~DeskEntries() = default;
};

// A front end.
class Port {
 public:
  virtual ~Port() = default;
  // A hidden native window for `window` at `frame`, in the display's pixels;
  // the first is the main window, the others are owned by it. Throws
  // WindowFailure when the platform gives none.
  virtual std::unique_ptr<NativeWindow> Open(WindowEntries& window, Rect frame, bool is_main) = 0;
  // The part of the display that windows may take (without panels and
  // docks), in the display's pixels: a page's viewport in device pixels.
  virtual Rect UsableArea() = 0;
  // Waits for native events until `deadline_ns` (the clock's monotonic
  // nanoseconds; -1: no deadline), then hands what came to the desk's entry
  // points, stopping as soon as DeskEntries::LoopDone() says so. False when
  // no event can ever come again (only the in-memory front end's script runs
  // out).
  virtual bool WaitAndDispatch(std::int64_t deadline_ns) = 0;
  // The clock: the calendar date and time, and monotonic nanoseconds for
  // durations and timers (host.h's MakeSystemClock gives the machine's).
  virtual Clock& GetClock() = 0;
  // A page's main window has no size of its own: it always takes the largest
  // scale the viewport holds, centred, and follows the viewport.
  virtual bool MainFillsDisplay() const { return false; }
  // Whether anyone listens to what is said of the screen now (a screen
  // reader is there): only then does the desk work it out and call Say.
  // A listener that comes later hears the screen whole.
  virtual bool Listens() const { return false; }
  // What is said of the screen after a batch of events (speech.h), for the
  // platform's assistive technology.
  virtual void Say(const Utterance&) {}

 protected:
  // The desk this front end stands on, set while it does.
  DeskEntries& TheDesk() const { return *desk_; }

 private:
  friend class Desk;
  DeskEntries* desk_ = nullptr;
};

}  // namespace platform
