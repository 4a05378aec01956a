// The desk every front end stands on: the program's windows, which of them
// takes a key or the pointer, what a click is, the help window's modality,
// the timers, full screen and dragging, scale and placement, and the loops.
// All of it is written here once; a front end (a Port, port.h) only makes
// native windows, puts composed pixels on them, and turns native events into
// calls of the desk's entry points (DeskEntries, port.h).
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
//   the default for the display (window_scaling.h); in full screen, on a
//   page (whose main window always fills the viewport) and in a main window
//   resized from outside, the largest picture of its shape that fits, at
//   any factor (sharp_scale.h), unless whole scales are asked for
//   (Scaling::kInteger) or the glass is on below kCrtAnyFactorFrom
//   (crt_look.h): then the largest whole scale that fits. A scale asked for
//   (--scale=N) is the window's at any size, and whole in full screen.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/compose.h"
#include "platform/composition_overlay.h"
#include "platform/crt_look.h"
#include "platform/platform.h"
#include "platform/port.h"
#include "platform/sharp_scale.h"
#include "platform/speech.h"
#include "platform/timer_queue.h"
#include "platform/window_scaling.h"

namespace platform {

class Desk;

// One of the program's windows: its layout, the persistent image, the cursor
// block, an input method's composition, where it stands, the native window
// that shows it, and what changed since it was last put on the screen.
class DeskWindow : public Window, public WindowEntries {
 public:
  DeskWindow(Desk& desk, const WindowLayout& layout, WindowEvents& events);
  ~DeskWindow() override;

  // Window.
  Surface& Image() override { return image_; }
  Surface& CursorImage() override { return cursor_; }
  void MoveCursor(int x, int y) override;
  void SetCursorVisible(bool visible) override;
  bool CursorVisible() const override { return cursor_visible_; }
  void Close() override;
  bool Closed() const override { return closed_; }
  void ShowsText(const std::vector<std::string>* rows) override { text_ = rows; }
  void Tell(const Told& told) override;

  // WindowEntries.
  const WindowLayout& Layout() const override { return layout_; }
  void Compose(Rect area, Rgb* out, int pitch, std::vector<Rgb>& scratch) const override;
  Placement Picture() const override;
  Rect Frame() const override { return frame_; }

  WindowEvents& Events() { return events_; }
  WindowView View() const;
  int CursorX() const { return cursor_x_; }
  int CursorY() const { return cursor_y_; }
  // What an input method is composing (CompositionOverlay::Set); empty
  // `utf8` ends it. The game's image is never touched.
  void SetComposition(std::string_view utf8, int target_begin, int target_end);
  bool Composing() const override { return composition_.Showing(); }
  const std::vector<std::string>& Rows() const override;
  int CursorRow() const override { return cursor_y_ / cursor_.Height(); }
  bool Shown() const { return shown_ && !Closed(); }
  NativeWindow& Native() const override { return *native_; }

 private:
  friend class Desk;

  // The image tells its window each part drawn into it.
  class DrawnImage : public Surface {
   public:
    DrawnImage(DeskWindow& window, int width, int height) : Surface(width, height), window_(window) {}
    DrawnImage(const DrawnImage&) = delete;
    DrawnImage& operator=(const DrawnImage&) = delete;

   private:
    void Changed(Rect area) override;
    DeskWindow& window_;
  };

  // The record of what changed, in 1x client pixels: the cursor block and the
  // composition where they were and are, one box around all that was drawn
  // into the image, or the whole window.
  void Changed(Rect r);
  void ChangedAll() { all_changed_ = true; }
  // The window pixels to put now, and the record started again.
  std::vector<Rect> TakeChanged(bool bleeds);

  Desk& desk_;
  WindowLayout layout_;
  WindowEvents& events_;
  DrawnImage image_;
  Surface cursor_;
  CompositionOverlay composition_;
  int cursor_x_ = 0, cursor_y_ = 0;
  bool cursor_visible_ = false, closed_ = false;
  std::unique_ptr<NativeWindow> native_;
  const std::vector<std::string>* text_ = nullptr;
  Rect frame_;
  bool shown_ = false, gone_ = false;
  bool pressed_on_image_ = false;
  std::vector<Rect> changed_;
  Rect drawn_;
  bool all_changed_ = false;
  // The weights for the picture's size, made again when it changes.
  mutable std::optional<SharpScale> sharp_;
  mutable std::optional<CrtScale> glass_;
};

class Desk : public Platform, public DeskEntries {
 public:
  Desk(Port& port, const DisplayOptions& display);
  ~Desk() override;
  Desk(const Desk&) = delete;
  Desk& operator=(const Desk&) = delete;

  // Platform. The first window opened while none is open is the main window.
  std::unique_ptr<Window> OpenWindow(const WindowLayout& layout, WindowEvents& events) override;
  std::unique_ptr<Timer> StartTimer(int interval_ms, std::function<void()> tick) override;
  void Run(Window& main) override;
  void ShowModal(Window& window) override;
  Clock& GetClock() override { return port_.GetClock(); }

  // DeskEntries: what a front end reports (port.h).
  KeyDecision KeyDown(WindowEntries& window, const KeyStroke& press) override;
  KeyDecision KeyDown(const KeyStroke& press) override;
  void Text(WindowEntries& window, std::string_view utf8) override;
  void Text(std::string_view utf8) override;
  void Key(WindowEntries& window, std::uint8_t key) override;
  void Composition(WindowEntries& window, std::string_view utf8, int target_begin, int target_end) override;
  void Composition(std::string_view utf8, int target_begin, int target_end) override;
  void PointerMove(WindowEntries& window, int x, int y) override;
  void PointerPress(WindowEntries& window, int x, int y) override;
  void PointerRelease(WindowEntries& window, int x, int y) override;
  bool StartsDrag(const WindowEntries& window, int x, int y) const override;
  void CloseRequest(WindowEntries& window) override;
  void EndSession() override;
  void Destroyed(WindowEntries& window) override;
  void Placed(WindowEntries& window, Rect frame) override;
  void Exposed(WindowEntries& window) override;
  void DisplayChanged() override;
  std::int64_t Tick() override;
  bool LoopDone() const override;
  DeskWindow* Main() const override { return main_; }
  DeskWindow* Topmost() const override;
  std::vector<WindowEntries*> Windows() const override { return {windows_.begin(), windows_.end()}; }
  std::optional<Rect> TextCursorOf(const WindowEntries& window) const override;

  bool FullScreen() const { return fullscreen_; }
  // The language of what is said beyond the screen's own text: the user's
  // (host.h) unless set.
  void SpeakIn(Language language) { speech_.SpeakIn(language); }
  bool Crt() const { return crt_; }

  // Puts what changed in every shown window on the screen, tells the
  // topmost one where its text cursor now is, and has the port say what
  // changed on it (speech.h); the loops do so after each batch of events.
  void Present();

 private:
  friend class DeskWindow;
  void Loop(DeskWindow& window);
  void Show(DeskWindow& window, DeskWindow* modal_over);
  void Closing(DeskWindow& window);
  void SetFullScreen(bool on);
  void SwitchGlass();
  // The main window fills the screen (full screen, a page).
  bool Filling() const;
  // The picture of `client` that a window filling `area` shows.
  Size FittingPicture(Size client, Size area) const;
  // The size `window`'s client area is shown at now: the main window's
  // factor, across and down, is every window's.
  Size PictureOf(const DeskWindow& window) const;
  // A page's main window follows the viewport and the picture's size in it.
  void FitMain();
  // Where a window other than the main one goes.
  Rect ModalFrame(const DeskWindow& window) const;
  Rect MainFrame(Size client) const;
  void PlaceModals();
  // The image pixel under window pixel (x, y) of `window`; false off the image.
  bool OnImage(const DeskWindow& window, int x, int y, Point& image_pixel) const;
  void PlaceTextCursor();
  void Speak();

  Port& port_;
  ScreenSpeech speech_;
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
