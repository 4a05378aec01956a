#include "frontends/web/web_platform.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "platform/compose.h"
#include "platform/image_window.h"
#include "platform/key_folding.h"

// The page's side, in web_library.js.
extern "C" {
void uzu15_web_open(int id, int width, int height, int is_main);
void uzu15_web_show(int id);
void uzu15_web_hide(int id);
void uzu15_web_remove(int id);
int uzu15_web_scale();
void uzu15_web_put(int id, const void* rgba, int x, int y, int width, int height);
// The window's first whole frame is on its canvas.
void uzu15_web_drawn(int id);
// Suspends the module until the page posts an event or `ms` milliseconds
// pass (no limit when negative).
void uzu15_web_wait(double ms);
void uzu15_web_switched_off();
}

namespace platform {
namespace {

WebPlatform* the_platform = nullptr;

// The canvas takes bytes R, G, B, A; our pixels are 0x00RRGGBB words.
void ToCanvasBytes(Rgb* pixels, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const Rgb p = pixels[i];
    pixels[i] = 0xFF000000u | ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
  }
}

}  // namespace

class WebWindow : public ImageWindow {
 public:
  static constexpr std::size_t kStagingPixels = 16 * 1024;

  WebWindow(WebPlatform& platform, const WindowLayout& layout, WindowEvents& events, int id, bool is_main)
      : ImageWindow(layout, events), platform_(platform), id_(id) {
    uzu15_web_open(id, layout.width, layout.height, is_main);
    platform_.windows_.push_back(this);
  }
  ~WebWindow() override {
    std::erase(platform_.windows_, this);
    uzu15_web_remove(id_);
  }

  void Show() {
    uzu15_web_show(id_);
    shown_ = true;
    MarkAllDirty();
  }

  // Puts what changed since the last call on the canvas, at the page's scale,
  // a band of rows at a time through one small buffer: memory the module
  // touches for the first time costs more than the copying (a whole screen
  // through a screen-sized buffer took 5 ms more at start-up).
  void Present() {
    if (!shown_ || Closed()) return;
    const std::vector<Rect> dirty = TakeDirty();
    const int scale = uzu15_web_scale();
    for (const Rect& r : dirty) {
      const Rect area = ScaleUp(r, scale);
      if (area.Empty()) continue;
      const int w = area.x1 - area.x0;
      const int rows = std::max(1, int(kStagingPixels / w));
      staging_.resize(std::size_t(w) * std::min(rows, area.y1 - area.y0));
      for (int y = area.y0; y < area.y1; y += rows) {
        const int h = std::min(area.y1 - y, rows);
        ComposeScaled(View(), scale, {area.x0, y, area.x1, y + h}, staging_.data(), w, scratch_);
        ToCanvasBytes(staging_.data(), std::size_t(w) * h);
        uzu15_web_put(id_, staging_.data(), area.x0, y, w, h);
      }
    }
    if (!dirty.empty() && !drawn_) {
      drawn_ = true;
      uzu15_web_drawn(id_);
    }
  }

  int Id() const { return id_; }
  bool pressed_on_image = false;

 private:
  void OnClose() override { uzu15_web_hide(id_); }

  WebPlatform& platform_;
  int id_;
  bool shown_ = false;
  bool drawn_ = false;
  std::vector<Rgb> staging_, scratch_;
};

class WebTimer : public Timer {
 public:
  WebTimer(WebPlatform& platform, int interval_ms, std::function<void()> tick)
      : tick_(std::move(tick)), platform_(platform) {
    SetInterval(interval_ms);
    platform_.timers_.push_back(this);
  }
  ~WebTimer() override { std::erase(platform_.timers_, this); }
  void SetInterval(int ms) override {
    if (ms == interval_ms_) return;
    interval_ms_ = ms;
    deadline_ = emscripten_get_now() + ms;
  }

  double deadline_ = 0;
  int interval_ms_ = -1;
  std::function<void()> tick_;

 private:
  WebPlatform& platform_;
};

WebPlatform::WebPlatform() { the_platform = this; }

WebPlatform::~WebPlatform() { the_platform = nullptr; }

std::unique_ptr<Window> WebPlatform::OpenWindow(const WindowLayout& layout, WindowEvents& events) {
  const int id = next_window_id_++;
  // The first window is the monitor; every later one floats above it.
  return std::make_unique<WebWindow>(*this, layout, events, id, id == 0);
}

std::unique_ptr<Timer> WebPlatform::StartTimer(int interval_ms, std::function<void()> tick) {
  return std::make_unique<WebTimer>(*this, interval_ms, std::move(tick));
}

WebWindow* WebPlatform::Find(int id) const {
  for (WebWindow* w : windows_) {
    if (w->Id() == id) return w;
  }
  return nullptr;
}

void WebPlatform::Run(Window& main) {
  main_ = &static_cast<WebWindow&>(main);
  main_->Show();
  Loop(*main_);
  main_ = nullptr;
}

void WebPlatform::ShowModal(Window& window) {
  auto& w = static_cast<WebWindow&>(window);
  modal_stack_.push_back(&w);
  w.Show();
  w.Events().OnActivate();
  Loop(w);
  modal_stack_.pop_back();
}

void WebPlatform::Post(const Event& event) {
  // The page resumes the waiting loop once this call has returned.
  queue_.push_back(event);
}

void WebPlatform::SwitchOff() { uzu15_web_switched_off(); }

void WebPlatform::Loop(WebWindow& window) {
  PresentAll();
  while (!window.Closed()) {
    while (!window.Closed() && !queue_.empty()) {
      const Event event = queue_.front();
      queue_.pop_front();
      Handle(event);
    }
    FireDueTimers();
    PresentAll();
    if (!window.Closed() && queue_.empty()) uzu15_web_wait(MillisecondsToNextDeadline());
  }
}

double WebPlatform::MillisecondsToNextDeadline() const {
  if (timers_.empty()) return -1;
  double next = timers_.front()->deadline_;
  for (const WebTimer* t : timers_) next = std::min(next, t->deadline_);
  return std::max(0.0, next - emscripten_get_now());
}

void WebPlatform::FireDueTimers() {
  const double now = emscripten_get_now();
  // A tick may start or stop timers, so look again after each one.
  for (bool fired = true; fired;) {
    fired = false;
    for (WebTimer* t : timers_) {
      if (t->deadline_ > now) continue;
      // Ticks missed while the page was hidden or busy are not made up.
      t->deadline_ = std::max(t->deadline_ + t->interval_ms_, now + 1);
      t->tick_();
      fired = true;
      break;
    }
  }
}

void WebPlatform::PresentAll() {
  for (WebWindow* w : windows_) w->Present();
}

void WebPlatform::Handle(const Event& event) {
  WebWindow* top = modal_stack_.empty() ? main_ : modal_stack_.back();
  switch (event.kind) {
    case Event::Kind::kKey:
      // Keys go to the window on top; a modal one takes them and they are lost.
      if (top) top->Events().OnKey(event.key);
      break;
    case Event::Kind::kRedraw:
      for (WebWindow* w : windows_) w->MarkAllDirty();
      break;
    case Event::Kind::kPointerMove:
    case Event::Kind::kPointerDown:
    case Event::Kind::kPointerUp: {
      WebWindow* w = Find(event.window_id);
      // Only the window on top takes the pointer, and the monitor never does.
      if (!w || w != top || w == main_) break;
      const WindowLayout& layout = w->Layout();
      const int x = event.x - layout.image_x, y = event.y - layout.image_y;
      const bool on_image = x >= 0 && y >= 0 && x < layout.image_width && y < layout.image_height;
      if (event.kind == Event::Kind::kPointerMove) {
        if (on_image) w->Events().OnMouseMove(x, y);
      } else if (event.kind == Event::Kind::kPointerDown) {
        w->pressed_on_image = on_image;
      } else {
        // A click is a press and a release on the image.
        if (w->pressed_on_image && on_image) w->Events().OnClick();
        w->pressed_on_image = false;
      }
      break;
    }
  }
}

}  // namespace platform

// What the page calls when something happens. Each only queues the event and
// resumes the waiting loop, which handles it.
namespace {

void PostEvent(const platform::WebPlatform::Event& event) {
  if (platform::the_platform) platform::the_platform->Post(event);
}

}  // namespace

extern "C" {

// A control code: Enter 13, Backspace 8, Escape 27, Ctrl+letter 1-26.
EMSCRIPTEN_KEEPALIVE void uzu15_web_key(int code) {
  PostEvent({.kind = platform::WebPlatform::Event::Kind::kKey, .key = static_cast<std::uint8_t>(code)});
}

// A typed character, folded to the key byte the game takes.
EMSCRIPTEN_KEEPALIVE void uzu15_web_character(int code_point) {
  PostEvent({.kind = platform::WebPlatform::Event::Kind::kKey,
             .key = platform::KeyFromCodePoint(static_cast<char32_t>(code_point))});
}

// kind: 0 moved, 1 pressed, 2 released; x and y in the window's client pixels.
EMSCRIPTEN_KEEPALIVE void uzu15_web_pointer(int kind, int window_id, int x, int y) {
  using Kind = platform::WebPlatform::Event::Kind;
  const Kind kinds[] = {Kind::kPointerMove, Kind::kPointerDown, Kind::kPointerUp};
  if (kind < 0 || kind > 2) return;
  PostEvent({.kind = kinds[kind], .window_id = window_id, .x = x, .y = y});
}

// The scale changed: every canvas must be drawn again.
EMSCRIPTEN_KEEPALIVE void uzu15_web_redraw() {
  PostEvent({.kind = platform::WebPlatform::Event::Kind::kRedraw});
}

}
