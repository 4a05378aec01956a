/*
 * Plays a test's scripted input into the desk, with a display, windows and clock that live in
 * memory. The scripting calls only append to script_; events reach the desk when its loop calls
 * WaitAndDispatch, which takes them from the front and passes all but time events to Handle. The
 * target window is looked up at that point, so an event for the topmost window goes to whichever
 * is topmost when it is played. What the desk puts on a window is kept there for PutPixels, while
 * Screenshot and WindowPixels compose the picture afresh.
 */
#include "frontends/headless/headless_platform.h"

namespace platform {

// Takes the year and month as people write them: 2026 and 12 are stored as 126 and 11.
std::tm HeadlessClock::Date(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  t.tm_isdst = -1;
  timegm(&t);  // fills in the weekday and the day of the year
  return t;
}

// The remainder carries over between calls: with 700,000,000 ns held, another 600,000,000 moves
// the calendar one second and leaves 300,000,000.
void HeadlessClock::Advance(std::int64_t ns) {
  monotonic_ns += ns;
  sub_second_ns += ns;
  const std::int64_t seconds = sub_second_ns / 1'000'000'000;
  sub_second_ns %= 1'000'000'000;
  if (seconds == 0) return;
  now.tm_sec += static_cast<int>(seconds);
  // tm_sec may now be past 59; timegm carries it into the minutes, hours and date, so 50 + 15
  // seconds becomes second 5 of the next minute. It works in UTC, so no daylight saving shift
  // comes in.
  timegm(&now);
}

namespace {

// A native window in memory: it goes where it is told, and full screen takes
// the whole display, as a window manager would make it. Its pixels are what
// the desk put on it, piece by piece, as a real window's are.
class HeadlessWindow : public NativeWindow {
 public:
  HeadlessWindow(HeadlessPort& port, DeskEntries& desk, WindowEntries& window, const Rect& screen)
      : port_(port), desk_(desk), window_(window), screen_(screen) {}
  void Show(NativeWindow*) override {}
  void Hide() override {}
  void Place(Rect frame) override { desk_.Placed(window_, frame); }
  void SetFullScreen(bool on, Rect windowed) override { desk_.Placed(window_, on ? screen_ : windowed); }
  // Keeps what was put, as a screen would: what a test finds there shows
  // whether the desk put every pixel that changed.
  void Put(const std::vector<Rect>& areas) override {
    if (!port_.keeps_pixels) return;
    const Rect frame = window_.Frame();
    const int width = frame.x1 - frame.x0, height = frame.y1 - frame.y0;
    // A change of size starts a new surface, and what was put at the old size is gone.
    if (put_.Width() != width || put_.Height() != height) put_ = Surface(width, height);
    for (const Rect& area : areas) {
      // Areas count from the window's own corner, not the display's; clipping keeps the writes
      // inside put_.
      const Rect r = Intersection(area, {0, 0, width, height});
      if (r.Empty()) continue;
      // The target is the pixel at r's top left corner: in a window 640 wide, (10, 2) lies at 2 *
      // 640 + 10 = 1290.
      window_.Compose(r, put_.Pixels() + std::size_t(r.y0) * width + r.x0, width, scratch_);
    }
  }
  void SetTextCursor(Rect cursor) override { port_.text_cursors.push_back({&window_, cursor}); }
  const Surface& PutPixels() const { return put_; }

 private:
  HeadlessPort& port_;
  DeskEntries& desk_;
  WindowEntries& window_;
  // A reference to the port's screen, so a size the test sets later counts at the next switch to
  // full screen.
  const Rect& screen_;
  Surface put_{0, 0};
  std::vector<Rgb> scratch_;
};

}  // namespace

std::unique_ptr<NativeWindow> HeadlessPort::Open(WindowEntries& window, Rect, bool) {
  if (refuses_windows) throw WindowFailure("the display refuses windows");
  return std::make_unique<HeadlessWindow>(*this, TheDesk(), window, screen);
}

// Returns false only when the script is empty, this call has handled nothing and no window lies
// above the main one.
bool HeadlessPort::WaitAndDispatch(std::int64_t deadline_ns) {
  DeskEntries& desk = TheDesk();
  bool handled = false;
  while (!desk.LoopDone()) {
    if (script_.empty()) {
      // What the last events changed is presented before the script is
      // found to have run out, as a real front end presents every batch.
      if (handled) return true;
      WindowEntries* top = desk.Topmost();
      if (!top || top == desk.Main()) return false;
      // The cast holds only for a port that is part of a HeadlessPlatform. Whatever the callback
      // scripts is played by the next call.
      if (on_modal_idle) on_modal_idle(static_cast<HeadlessPlatform&>(*this));
      if (script_.empty()) desk.CloseRequest(*top);
      return true;
    }
    if (auto* time = std::get_if<TimeEvent>(&script_.front())) {
      // Time passes up to the next deadline, for the desk to fire the timers
      // due then, and on from there the next time.
      std::int64_t step = time->ns;
      // A negative deadline sets no limit. With the clock at 10 ms, a deadline at 30 and 50 ms
      // scripted, the step is 20 and 30 stay at the front of the script. A deadline already past
      // gives a step of 0.
      if (deadline_ns >= 0) step = std::min(step, std::max<std::int64_t>(0, deadline_ns - clock.monotonic_ns));
      clock.Advance(step);
      time->ns -= step;
      if (time->ns == 0) script_.pop_front();
      return true;
    }
    const Event event = script_.front();
    // Copied and removed before it is handled, so a loop that runs inside Handle goes on with the
    // next event.
    script_.pop_front();
    Handle(event);
    handled = true;
  }
  return true;
}

WindowEntries* HeadlessPort::Target(At at) const {
  return at == At::kMain ? TheDesk().Main() : TheDesk().Topmost();
}

void HeadlessPort::Handle(const Event& event) {
  DeskEntries& desk = TheDesk();
  if (std::holds_alternative<EndEvent>(event)) {
    desk.EndSession();
  } else if (auto* key = std::get_if<KeyEvent>(&event)) {
    if (WindowEntries* to = Target(key->at)) desk.Key(*to, key->key);
  } else if (auto* down = std::get_if<KeyDownEvent>(&event)) {
    KeyStroke press = down->press;
    // Points the key at the string the event owns, so the script does not depend on how long the
    // caller's text lives.
    press.text = down->text;
    WindowEntries* to = Target(down->at);
    // A key down without a window is still decided, so key_decisions keeps one entry for each key
    // down played.
    key_decisions.push_back(to ? desk.KeyDown(*to, press) : DecideKey(press));
  } else if (auto* composition = std::get_if<CompositionEvent>(&event)) {
    if (WindowEntries* to = Target(composition->at)) {
      desk.Composition(*to, composition->utf8, composition->target_begin, composition->target_end);
    }
  } else if (auto* commit = std::get_if<CommitEvent>(&event)) {
    if (WindowEntries* to = Target(commit->at)) desk.Text(*to, commit->utf8);
  } else if (auto* close = std::get_if<CloseEvent>(&event)) {
    if (WindowEntries* to = Target(close->at)) desk.CloseRequest(*to);
  } else if (auto* pointer = std::get_if<PointerEvent>(&event)) {
    WindowEntries* to = Target(pointer->at);
    if (!to) return;
    switch (pointer->kind) {
      case PointerEvent::Kind::kMove: desk.PointerMove(*to, pointer->x, pointer->y); break;
      case PointerEvent::Kind::kPress: desk.PointerPress(*to, pointer->x, pointer->y); break;
      case PointerEvent::Kind::kRelease: desk.PointerRelease(*to, pointer->x, pointer->y); break;
    }
  }
}

void HeadlessPort::Press(const KeyStroke& press, At at) {
  script_.push_back(KeyDownEvent{press, std::string(press.text), at});
}
void HeadlessPort::Key(std::uint8_t key, At at) { script_.push_back(KeyEvent{key, at}); }
void HeadlessPort::Type(std::string_view keys) {
  // The cast keeps bytes from 0x80 up at 128 to 255 where char is signed.
  for (char c : keys) Key(static_cast<std::uint8_t>(c));
}
void HeadlessPort::Compose(std::string_view utf8, int target_begin, int target_end, At at) {
  script_.push_back(CompositionEvent{std::string(utf8), target_begin, target_end, at});
}
void HeadlessPort::Commit(std::string_view utf8, At at) { script_.push_back(CommitEvent{std::string(utf8), at}); }
void HeadlessPort::FullScreenKey() { Press({.name = KeyStroke::Name::kF11}); }
void HeadlessPort::CrtKey() { Press({.name = KeyStroke::Name::kF2}); }
void HeadlessPort::PointerMove(int x, int y, At at) {
  script_.push_back(PointerEvent{PointerEvent::Kind::kMove, x, y, at});
}
void HeadlessPort::PointerPress(int x, int y, At at) {
  script_.push_back(PointerEvent{PointerEvent::Kind::kPress, x, y, at});
}
void HeadlessPort::PointerRelease(int x, int y, At at) {
  script_.push_back(PointerEvent{PointerEvent::Kind::kRelease, x, y, at});
}
void HeadlessPort::CloseRequest(At at) { script_.push_back(CloseEvent{at}); }
void HeadlessPort::SessionEnds() { script_.push_back(EndEvent{}); }
void HeadlessPort::Advance(std::int64_t ms) { AdvanceNanoseconds(ms * 1'000'000); }
void HeadlessPort::AdvanceNanoseconds(std::int64_t ns) {
  // Zero or negative times are dropped, so a scripted time never turns the clock back.
  if (ns > 0) script_.push_back(TimeEvent{ns});
}

void HeadlessPlatform::Pump() {
  // Without an open main window the script stays queued.
  if (Main() && !Main()->Closed()) Run(*Main());
}

Surface HeadlessPlatform::Screenshot(const DeskWindow& window) const {
  // Uses the layout's size, not the frame's, so scale and full screen make no difference.
  const WindowLayout& s = window.Layout();
  Surface shot(s.width, s.height);
  ComposeWindow(window.View(), {0, 0, s.width, s.height}, shot.Pixels(), s.width);
  return shot;
}

const Surface& HeadlessPlatform::PutPixels(const DeskWindow& window) const {
  // The cast relies on Open having made the window. The surface belongs to that window and changes
  // with later puts.
  return static_cast<const HeadlessWindow&>(window.Native()).PutPixels();
}

Surface HeadlessPlatform::WindowPixels(const DeskWindow& window) const {
  const Rect frame = window.Frame();
  const int width = frame.x1 - frame.x0, height = frame.y1 - frame.y0;
  Surface shot(width, height);
  std::vector<Rgb> scratch;
  // Composes the whole frame at once, which gives a picture to compare with PutPixels.
  window.Compose({0, 0, width, height}, shot.Pixels(), width, scratch);
  return shot;
}

}  // namespace platform
