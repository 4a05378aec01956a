// The front end in a web page: each window a canvas, and the page's keys,
// pointer and viewport handed to the desk. The page is the main window: it
// always shows the monitor at the largest whole scale the visible part of the
// viewport holds, which the desk works out like any other placement. Where
// even 1x does not fit (a small browser window, a phone), the port measures
// the viewport in shrunken pixels, in which the monitor fits at 1x, and the
// page draws each canvas that much smaller than its pixels. The game's loops stay
// loops: while one waits, the module is suspended (Asyncify) and the page
// runs; an event or the next timer deadline resumes it where it waited.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "frontends/web/text_mirror.h"
#include "platform/desk.h"
#include "platform/host.h"

namespace platform {

class WebWindow;

// A line's runs as the page takes them (uzu15_web_say): apart by '\x1f',
// each run's first byte 'j' for Japanese or 'e' for English.
std::string EncodedRuns(const SpokenLine& line);

class WebPort : public Port {
 public:
  // `picture`: the main window's picture at 1x, which must always be seen
  // whole.
  explicit WebPort(Size picture);
  ~WebPort() override;
  WebPort(const WebPort&) = delete;
  WebPort& operator=(const WebPort&) = delete;

  // Whether the page gives canvases to draw on.
  bool CanOpenWindows() const;
  // Whether the page's address asks for the monitor's glass (?crt).
  bool AsksForCrt() const;
  // The page's address asks for whole scales only (?scaling=integer).
  bool AsksForIntegerScaling() const;
  // Throws WindowFailure where the page gives no canvas to draw on.
  std::unique_ptr<NativeWindow> Open(WindowEntries& window, Rect frame, bool is_main) override;
  // The visible part of the viewport, in device pixels, or in shrunken
  // pixels where the picture does not fit it at 1x.
  Rect UsableArea() override;
  bool WaitAndDispatch(std::int64_t deadline_ns) override;
  // Emscripten's steady clock is the page's performance.now(), its local
  // time the browser's Date: the posix clock reads both.
  Clock& GetClock() override { return *clock_; }
  bool MainFillsDisplay() const override { return true; }
  // To the page's live region, while the monitor is on top: the help
  // window is announced as a dialog instead, its text its description.
  // The page's live region is always there for a screen reader.
  bool Listens() const override { return true; }
  void Say(const Utterance& utterance) override;

  // What the page reports, queued until the loop that is waiting takes it.
  struct Event {
    enum class Kind { kKeyDown, kText, kComposition, kPointerMove, kPointerDown, kPointerUp, kViewport, kHelpButton } kind;
    int window_id = 0;
    // In the window's device pixels; for a composition, the characters
    // [x, y) of it being converted.
    int x = 0, y = 0;
    std::string text;  // UTF-8: typed text, the composition, or a key down's text
    KeyStroke press;    // its text in `text`
  };
  void Post(const Event& event);
  // A timer's deadline has come while the loop waits: the due timers fire
  // and what they changed is put, the loop sleeping on (waking it costs the
  // page more than the blink itself). How many milliseconds to the next
  // deadline, -1 for none, or -2 where the loop must run now.
  double TickWhileWaiting();

  // The screens' text handed to the page before each wait, and the help
  // window's button there clicked through `mirror`.
  void Mirror(TextMirror& mirror) { mirror_ = &mirror; }

  // The page shows the machine switched off, or why it could not start.
  void SwitchOff();
  void Failed(const char* why);

  // Device pixels per desk pixel (below 1 only where the picture is shrunk),
  // and where the visible area starts, in device pixels: as last measured.
  double ShrinkFactor() const { return shrink_; }
  Point Origin() const { return origin_; }

  // The port the page's calls go to (web_entry_points.cpp); null before the
  // game starts and once it has ended.
  static WebPort* Current();

 private:
  void MirrorScreens();
  // The page's wait for deadline_ns, in whole milliseconds (-1: none).
  double WaitMs(std::int64_t deadline_ns) const;
  void Handle(const Event& event);
  WebWindow* Find(int id) const;
  // A position on a canvas, from the page's device pixels to the desk's.
  int ToDesk(int device) const;

  // The help window's button activated: a click on its "OK", as the pointer
  // makes one.
  void PressHelpButton();

  Size picture_;
  TextMirror* mirror_ = nullptr;
  double shrink_ = 1.0;
  Point origin_;

  std::unique_ptr<Clock> clock_ = MakeSystemClock();
  std::deque<Event> queue_;
  int next_window_id_ = 0;
};

}  // namespace platform
