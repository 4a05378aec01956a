// The desk every front end stands on: the program's windows, which of them
// takes a key or the pointer, what a click is, the help window's modality,
// the timers, full screen and dragging, scale and placement, and the loops.
// All of it is written here once; a front end (a Port) only makes native
// windows, puts composed pixels on them, and turns native events into calls
// of the desk's entry points below.
//
// The rules, for every front end alike:
// - Keys, typed text, an input method's composition and the pointer reach
//   only the topmost window: the help
//   window while it is open (the main window meanwhile takes nothing, and
//   loses a composition it was showing), else the main window.
// - A composition shows at the topmost window's text cursor, over its
//   picture (composition_overlay.h); the text cursor's cell is told to the
//   topmost native window whenever it moves on the screen, for the input
//   method to put its composition and candidates there.
// - The main window never takes the pointer: a left press on its image
//   starts a drag (a move of the native window, by the front end), since the
//   mouse is used for nothing else there.
// - A click is a left press and a left release both on the image of the same
//   topmost window; moves are reported over the image only.
// - F11 or Alt+Enter switches full screen of the main window only, also
//   while the help window is open: the help window then follows the main
//   window's scale and stays centred over its picture.
// - F2 alone switches the monitor's glass (crt_look.h) on or off for every
//   window, at any time; the key is the desk's alone, the game never sees it.
// - What a key down makes is decided once, for every front end (DecideKey):
//   the keys above switch once however long they are held; Enter, Backspace
//   and Escape make their control codes and Ctrl+letter makes 1-26, held or
//   not; while an input method composes, every other key is its own.
// - Every window is shown at the main window's scale: the one asked for, or
//   the default for the display (window_scaling.h); in full screen, and on a
//   page (whose main window always fills the viewport), the largest that fits.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/compose.h"
#include "platform/image_window.h"
#include "platform/platform.h"
#include "platform/timer_queue.h"
#include "platform/window_scaling.h"

namespace platform {

class Desk;
class DeskWindow;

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
  // Desk::Text.
  std::string_view text = {};
  unsigned modifiers = 0;
  bool repeat = false;  // the key held down, repeating
  // An input method is composing, or took this key to end its composition.
  bool composing = false;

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

// One window as a front end makes it: created hidden, placed where the desk
// says. Its events go to the desk's entry points.
class NativeWindow {
 public:
  virtual ~NativeWindow() = default;
  // Visible and raised, with the keyboard (again, for a window already shown:
  // a modal window over it has gone). While `modal_over` is not null, the
  // window is modal over that one until hidden.
  virtual void Show(NativeWindow* modal_over) = 0;
  virtual void Hide() = 0;
  // Moves and sizes the window to `frame`, in the display's pixels.
  virtual void Place(Rect frame) = 0;
  // The main window's full screen, as the platform makes it; the front end
  // reports the frame the window then has through Desk::Placed. Leaving it,
  // `windowed` is the frame the window had before, to go back to.
  virtual void SetFullScreen(bool on, Rect windowed) = 0;
  // Puts these rectangles of window pixels on the screen, their pixels from
  // DeskWindow::Compose.
  virtual void Put(const std::vector<Rect>& areas) = 0;
  // Where the text cursor is, in window pixels (the cursor cell's rectangle
  // at the current scale and placement): the input method's composition and
  // candidate list go there. Sent whenever it changes: the cursor moved, the
  // scale, full screen or the window's placement changed.
  virtual void SetTextCursor(Rect cursor) = 0;
};

// A front end.
class Port {
 public:
  virtual ~Port() = default;
  // A hidden native window for `window` at `frame`. Throws WindowFailure when
  // the platform gives none.
  virtual std::unique_ptr<NativeWindow> Open(DeskWindow& window, Rect frame, bool is_main) = 0;
  // The part of the display that windows may take (without panels and
  // docks), in the display's pixels: a page's viewport in device pixels.
  virtual Rect UsableArea() = 0;
  // Waits for native events until `deadline_ns` (the clock's monotonic
  // nanoseconds; -1: no deadline), then hands what came to the desk's entry
  // points, stopping as soon as Desk::LoopDone() says so. False when no
  // event can ever come again (only the in-memory front end's script runs
  // out).
  virtual bool WaitAndDispatch(std::int64_t deadline_ns) = 0;
  virtual Clock& GetClock() = 0;
  // A page's main window has no size of its own: it always takes the largest
  // scale the viewport holds, centred, and follows the viewport.
  virtual bool MainFillsDisplay() const { return false; }

 protected:
  Desk& TheDesk() const { return *desk_; }

 private:
  friend class Desk;
  Desk* desk_ = nullptr;
};

class DeskWindow : public ImageWindow {
 public:
  DeskWindow(Desk& desk, const WindowLayout& layout, WindowEvents& events);
  ~DeskWindow() override;

  // Composes window pixels `area` (black around the picture) into `out`,
  // whose row `y` starts at out[(y - area.y0) * pitch].
  void Compose(Rect area, Rgb* out, int pitch, std::vector<Rgb>& scratch) const;
  // Where the picture lies in the window now.
  Placement Picture() const;
  Rect Frame() const { return frame_; }
  bool Shown() const { return shown_ && !Closed(); }
  NativeWindow& Native() const { return *native_; }

 private:
  friend class Desk;
  void OnClose() override;

  Desk& desk_;
  std::unique_ptr<NativeWindow> native_;
  Rect frame_;
  bool shown_ = false, gone_ = false, repaint_all_ = false;
  bool pressed_on_image_ = false;
};

class Desk : public Platform {
 public:
  Desk(Port& port, const DisplayOptions& display);
  ~Desk() override;
  Desk(const Desk&) = delete;
  Desk& operator=(const Desk&) = delete;

  // The first window opened while none is open is the main window.
  std::unique_ptr<Window> OpenWindow(const WindowLayout& layout, WindowEvents& events) override;
  std::unique_ptr<Timer> StartTimer(int interval_ms, std::function<void()> tick) override;
  void Run(Window& main) override;
  void ShowModal(Window& window) override;
  Clock& GetClock() override { return port_.GetClock(); }

  // What a front end reports. `window` is the native window the event came
  // to; the desk decides whether it takes it. A platform whose keyboard
  // belongs to no window of its own (a page) leaves `window` out: the
  // topmost window takes its keys.
  //
  // A key down, and what the desk made of it.
  KeyDecision KeyDown(DeskWindow& window, const KeyStroke& press);
  KeyDecision KeyDown(const KeyStroke& press);
  // Typed or committed text: one key per character, control characters none
  // (a key's control code comes with its key down).
  void Text(DeskWindow& window, std::string_view utf8);
  void Text(std::string_view utf8);
  // A key byte as the game takes it, routed as any key: the in-memory
  // front end's script types bytes so; the real front ends' keys come
  // through KeyDown and Text.
  void Key(DeskWindow& window, std::uint8_t key);
  // What the input method is composing in `window`, as UTF-8 (empty: no
  // composition any more, committed or cancelled), and the characters
  // [target_begin, target_end) of it being converted now. Committed text
  // comes through Text; the Enter or Escape that commits or cancels a
  // composition must not come as a key too.
  void Composition(DeskWindow& window, std::string_view utf8, int target_begin, int target_end);
  void Composition(std::string_view utf8, int target_begin, int target_end);
  // The pointer, in window pixels; `Press` and `Release` of the left button.
  void PointerMove(DeskWindow& window, int x, int y);
  void PointerPress(DeskWindow& window, int x, int y);
  void PointerRelease(DeskWindow& window, int x, int y);
  // Whether a left press at window pixel (x, y) moves the window.
  bool StartsDrag(const DeskWindow& window, int x, int y) const;
  void CloseRequest(DeskWindow& window);  // the window manager's close
  void EndSession();                      // every window closes
  // Another program destroyed the window: nothing may be drawn into it again.
  void Destroyed(DeskWindow& window);
  // The window's frame, in the display's pixels, is now `frame`.
  void Placed(DeskWindow& window, Rect frame);
  // Part of the window must be drawn again.
  void Exposed(DeskWindow& window);
  // The display's usable area (a page's viewport) changed.
  void DisplayChanged();

  // Puts what changed in every shown window on the screen, and tells the
  // topmost one where its text cursor now is; the loops do so after each
  // batch of events.
  void Present();
  // Fires the timers that are due, then presents: for a platform that runs a
  // loop of its own for a while (Windows, while a window is being moved).
  void Tick();
  // The innermost loop's window has closed: a front end stops handing over
  // events until the loop is entered again.
  bool LoopDone() const;

  DeskWindow* Main() const { return main_; }
  DeskWindow* Topmost() const;
  const std::vector<DeskWindow*>& Windows() const { return windows_; }
  bool FullScreen() const { return fullscreen_; }
  bool Crt() const { return crt_; }
  // The text cursor last told to `window`'s native window; none when another window's was told since.
  std::optional<Rect> TextCursorOf(const DeskWindow& window) const;

 private:
  friend class DeskWindow;
  void Loop(DeskWindow& window);
  void Show(DeskWindow& window, DeskWindow* modal_over);
  void Closing(DeskWindow& window);
  void SetFullScreen(bool on);
  void SwitchGlass();
  // The scale every window is shown at now.
  int Scale() const;
  // Where a window other than the main one goes.
  Rect ModalFrame(const DeskWindow& window) const;
  Rect MainFrame(Size client) const;
  void PlaceModals();
  // The image pixel under window pixel (x, y) of `window`; false off the image.
  bool OnImage(const DeskWindow& window, int x, int y, Point& image_pixel) const;
  void PlaceTextCursor();

  Port& port_;
  DisplayOptions display_;
  int scale_ = 0;  // windowed; chosen with the main window
  bool fullscreen_ = false;
  Rect windowed_;  // the main window's frame before full screen
  bool crt_;  // the monitor's glass, at a scale of 2 or more
  TimerQueue timers_;
  std::vector<DeskWindow*> windows_;
  DeskWindow* main_ = nullptr;
  std::vector<DeskWindow*> modal_stack_;
  std::vector<DeskWindow*> waiting_;  // the windows the nested loops wait for
  // The text cursor last told to a native window, and that window's owner.
  const DeskWindow* text_cursor_window_ = nullptr;
  Rect text_cursor_;
};

}  // namespace platform
