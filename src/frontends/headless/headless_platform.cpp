#include "frontends/headless/headless_platform.h"

#include <algorithm>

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

class HeadlessTimer : public Timer {
 public:
  HeadlessTimer(HeadlessPlatform& platform, int interval_ms, std::function<void()> tick)
      : platform_(platform), tick_(std::move(tick)) {
    SetInterval(interval_ms);
    platform_.timers_.push_back(this);
  }
  ~HeadlessTimer() override { std::erase(platform_.timers_, this); }
  void SetInterval(int ms) override {
    if (std::int64_t(ms) * 1'000'000 == interval_ns_) return;
    interval_ns_ = std::int64_t(ms) * 1'000'000;
    deadline_ns_ = platform_.clock.monotonic_ns + interval_ns_;
  }

 private:
  friend class HeadlessPlatform;
  HeadlessPlatform& platform_;
  std::function<void()> tick_;
  std::int64_t interval_ns_ = 0, deadline_ns_ = 0;
};

HeadlessWindow::HeadlessWindow(HeadlessPlatform& platform, const WindowLayout& layout,
                               WindowEvents& events)
    : ImageWindow(layout, events), platform_(platform) {
  platform_.windows_.push_back(this);
}

HeadlessWindow::~HeadlessWindow() { std::erase(platform_.windows_, this); }

HeadlessPlatform::HeadlessPlatform() = default;
HeadlessPlatform::~HeadlessPlatform() = default;

std::unique_ptr<Window> HeadlessPlatform::OpenWindow(const WindowLayout& layout, WindowEvents& events) {
  return std::make_unique<HeadlessWindow>(*this, layout, events);
}

std::unique_ptr<Timer> HeadlessPlatform::StartTimer(int interval_ms, std::function<void()> tick) {
  return std::make_unique<HeadlessTimer>(*this, interval_ms, std::move(tick));
}

HeadlessWindow* HeadlessPlatform::Topmost() const {
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
    if ((*it)->shown_ && !(*it)->Closed()) return *it;
  }
  return nullptr;
}

void HeadlessPlatform::Run(Window& main) {
  static_cast<HeadlessWindow&>(main).shown_ = true;
  while (!main.Closed() && HandleNext()) {
  }
}

void HeadlessPlatform::ShowModal(Window& window) {
  auto& w = static_cast<HeadlessWindow&>(window);
  w.shown_ = true;
  ++modal_depth_;
  w.Events().OnActivate();
  while (!w.Closed()) {
    if (HandleNext()) continue;
    if (on_modal_idle) on_modal_idle(*this);
    if (!HandleNext()) w.Close();
  }
  --modal_depth_;
}

void HeadlessPlatform::Pump() {
  while (HandleNext()) {
  }
}

bool HeadlessPlatform::HandleNext() {
  if (script_.empty()) return false;
  Event event = script_.front();
  script_.pop_front();
  Handle(event);
  return true;
}

void HeadlessPlatform::Handle(const Event& event) {
  if (auto* time = std::get_if<TimeEvent>(&event)) {
    PassTime(time->ns);
    return;
  }
  HeadlessWindow* top = Topmost();
  if (!top) return;
  if (auto* key = std::get_if<KeyEvent>(&event)) {
    top->Events().OnKey(key->key);
  } else if (auto* move = std::get_if<MoveEvent>(&event)) {
    const int x = move->x - top->Layout().image_x, y = move->y - top->Layout().image_y;
    if (x >= 0 && y >= 0 && x < top->Layout().image_width && y < top->Layout().image_height) {
      top->Events().OnMouseMove(x, y);
    }
  } else if (std::holds_alternative<ClickEvent>(event)) {
    top->Events().OnClick();
  } else if (std::holds_alternative<CloseEvent>(event)) {
    top->Close();
  }
}

// Fires every timer whose deadline falls within the time passed, in order.
void HeadlessPlatform::PassTime(std::int64_t ns) {
  const std::int64_t end = clock.monotonic_ns + ns;
  for (;;) {
    HeadlessTimer* next = nullptr;
    for (HeadlessTimer* t : timers_) {
      if (t->deadline_ns_ <= end && (!next || t->deadline_ns_ < next->deadline_ns_)) next = t;
    }
    if (!next) break;
    clock.Advance(next->deadline_ns_ - clock.monotonic_ns);
    next->deadline_ns_ += next->interval_ns_;
    next->tick_();
  }
  clock.Advance(end - clock.monotonic_ns);
}

void HeadlessPlatform::Key(std::uint8_t key) { script_.push_back(KeyEvent{key}); }
void HeadlessPlatform::Type(std::string_view keys) {
  for (char c : keys) Key(static_cast<std::uint8_t>(c));
}
void HeadlessPlatform::MouseMove(int x, int y) { script_.push_back(MoveEvent{x, y}); }
void HeadlessPlatform::Click() { script_.push_back(ClickEvent{}); }
void HeadlessPlatform::CloseRequest() { script_.push_back(CloseEvent{}); }
void HeadlessPlatform::Advance(std::int64_t ms) { AdvanceNanoseconds(ms * 1'000'000); }
void HeadlessPlatform::AdvanceNanoseconds(std::int64_t ns) { script_.push_back(TimeEvent{ns}); }

Surface HeadlessPlatform::Screenshot(const HeadlessWindow& window) const {
  const WindowLayout& s = window.Layout();
  Surface shot(s.width, s.height);
  ComposeWindow(window.View(), {0, 0, s.width, s.height}, shot.Pixels(), s.width);
  return shot;
}

}  // namespace platform
