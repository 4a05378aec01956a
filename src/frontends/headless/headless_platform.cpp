#include "frontends/headless/headless_platform.h"

namespace platform {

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

void HeadlessClock::Advance(std::int64_t ns) {
  monotonic_ns += ns;
  sub_second_ns += ns;
  const std::int64_t seconds = sub_second_ns / 1'000'000'000;
  sub_second_ns %= 1'000'000'000;
  if (seconds == 0) return;
  now.tm_sec += static_cast<int>(seconds);
  timegm(&now);
}

namespace {

// A native window in memory: it goes where it is told, and full screen takes
// the whole display, as a window manager would make it. Its pixels are what
// the desk put on it, piece by piece, as a real window's are.
class HeadlessWindow : public NativeWindow {
 public:
  HeadlessWindow(Desk& desk, DeskWindow& window, const Rect& screen)
      : desk_(desk), window_(window), screen_(screen) {}
  const Surface& Shown() const { return shown_; }
  void Show(NativeWindow*) override {}
  void Hide() override {}
  void Place(Rect frame) override { desk_.Placed(window_, frame); }
  void SetFullScreen(bool on) override {
    if (on) windowed_ = window_.Frame();
    desk_.Placed(window_, on ? screen_ : windowed_);
  }
  void Put(const std::vector<Rect>& areas) override {
    const Rect frame = window_.Frame();
    if (shown_.Width() != frame.x1 - frame.x0 || shown_.Height() != frame.y1 - frame.y0) {
      shown_ = Surface(frame.x1 - frame.x0, frame.y1 - frame.y0);
    }
    for (const Rect& area : areas) {
      const Rect r = Intersection(area, {0, 0, shown_.Width(), shown_.Height()});
      if (r.Empty()) continue;
      window_.Compose(r, shown_.Pixels() + std::size_t(r.y0) * shown_.Width() + r.x0, shown_.Width(), scratch_);
    }
  }

 private:
  Desk& desk_;
  DeskWindow& window_;
  const Rect& screen_;
  Rect windowed_;
  Surface shown_{0, 0};
  std::vector<Rgb> scratch_;
};

}  // namespace

std::unique_ptr<NativeWindow> HeadlessPort::Open(DeskWindow& window, Rect, bool) {
  if (refuses_windows) throw WindowFailure("the display refuses windows");
  return std::make_unique<HeadlessWindow>(TheDesk(), window, screen);
}

bool HeadlessPort::WaitAndDispatch(std::int64_t deadline_ns) {
  Desk& desk = TheDesk();
  bool handled = false;
  while (!desk.LoopDone()) {
    if (script_.empty()) {
      // What the last events changed is presented before the script is
      // found to have run out, as a real front end presents every batch.
      if (handled) return true;
      DeskWindow* top = desk.Topmost();
      if (!top || top == desk.Main()) return false;
      if (on_modal_idle) on_modal_idle(static_cast<HeadlessPlatform&>(*this));
      if (script_.empty()) desk.CloseRequest(*top);
      return true;
    }
    if (auto* time = std::get_if<TimeEvent>(&script_.front())) {
      // Time passes up to the next deadline, for the desk to fire the timers
      // due then, and on from there the next time.
      std::int64_t step = time->ns;
      if (deadline_ns >= 0) step = std::min(step, std::max<std::int64_t>(0, deadline_ns - clock.monotonic_ns));
      clock.Advance(step);
      time->ns -= step;
      if (time->ns == 0) script_.pop_front();
      return true;
    }
    const Event event = script_.front();
    script_.pop_front();
    Handle(event);
    handled = true;
  }
  return true;
}

DeskWindow* HeadlessPort::Target(At at) const {
  return at == At::kMain ? TheDesk().Main() : TheDesk().Topmost();
}

void HeadlessPort::Handle(const Event& event) {
  Desk& desk = TheDesk();
  if (std::holds_alternative<EndEvent>(event)) {
    desk.EndSession();
  } else if (auto* key = std::get_if<KeyEvent>(&event)) {
    if (DeskWindow* to = Target(key->at)) desk.Key(*to, key->key);
  } else if (std::holds_alternative<FullScreenEvent>(event)) {
    if (DeskWindow* to = Target(At::kTopmost)) desk.FullScreenKey(*to);
  } else if (std::holds_alternative<CrtEvent>(event)) {
    if (DeskWindow* to = Target(At::kTopmost)) desk.CrtKey(*to);
  } else if (auto* close = std::get_if<CloseEvent>(&event)) {
    if (DeskWindow* to = Target(close->at)) desk.CloseRequest(*to);
  } else if (auto* pointer = std::get_if<PointerEvent>(&event)) {
    DeskWindow* to = Target(pointer->at);
    if (!to) return;
    switch (pointer->kind) {
      case PointerEvent::Kind::kMove: desk.PointerMove(*to, pointer->x, pointer->y); break;
      case PointerEvent::Kind::kPress: desk.PointerPress(*to, pointer->x, pointer->y); break;
      case PointerEvent::Kind::kRelease: desk.PointerRelease(*to, pointer->x, pointer->y); break;
    }
  }
}

void HeadlessPort::Key(std::uint8_t key, At at) { script_.push_back(KeyEvent{key, at}); }
void HeadlessPort::Type(std::string_view keys) {
  for (char c : keys) Key(static_cast<std::uint8_t>(c));
}
void HeadlessPort::FullScreenKey() { script_.push_back(FullScreenEvent{}); }
void HeadlessPort::CrtKey() { script_.push_back(CrtEvent{}); }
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
  if (ns > 0) script_.push_back(TimeEvent{ns});
}

void HeadlessPlatform::Pump() {
  if (Main() && !Main()->Closed()) Run(*Main());
}

Surface HeadlessPlatform::Screenshot(const DeskWindow& window) const {
  const WindowLayout& s = window.Layout();
  Surface shot(s.width, s.height);
  ComposeWindow(window.View(), {0, 0, s.width, s.height}, shot.Pixels(), s.width);
  return shot;
}

const Surface& HeadlessPlatform::ScreenPixels(const DeskWindow& window) const {
  return static_cast<const HeadlessWindow&>(window.Native()).Shown();
}

}  // namespace platform
