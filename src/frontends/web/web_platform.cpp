#include "frontends/web/web_platform.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "frontends/web/web_window.h"

// The page's side, in web_library.js.
extern "C" {
// Whether the page gives canvases to draw on.
int uzu15_web_can_draw();
// Whether the page's address asks for the monitor's glass.
int uzu15_web_asks_for_crt();
// Whether the page's address asks for whole scales only.
int uzu15_web_asks_for_integer_scaling();
// A hidden canvas for window `id`; 0 where the page gives none.
int uzu15_web_open(int id, int is_main);
// The canvas of window `id` described for assistive technology.
void uzu15_web_describe(int id, int is_main);
// The part of the viewport that can be seen (an on-screen keyboard takes
// the rest) in whole device pixels: x0, y0, x1, y1.
void uzu15_web_view(int* rect);
// Resizes of the visible area from now on reach uzu15_web_viewport.
void uzu15_web_watch_viewport();
// Suspends the module until the page posts an event or `ms` milliseconds
// pass (no limit when negative).
void uzu15_web_wait(double ms);
void uzu15_web_switched_off();
// What is said of the screen, for the page's live region: lines apart by
// '\n', each a run or more apart by '\x1f', each run's first byte 'j' for
// Japanese or 'e' for English.
void uzu15_web_say(const char* encoded);
void uzu15_web_failed(const char* why);
}

namespace platform {
namespace {

WebPort* the_port = nullptr;

}  // namespace

WebPort::WebPort(Size picture) : picture_(picture) {
  the_port = this;
  uzu15_web_watch_viewport();
}

WebPort::~WebPort() { the_port = nullptr; }

std::unique_ptr<NativeWindow> WebPort::Open(WindowEntries& window, Rect frame, bool is_main) {
  const int id = next_window_id_++;
  if (!uzu15_web_open(id, is_main)) throw WindowFailure("the page gives no canvas to draw on");
  uzu15_web_describe(id, is_main);
  auto native = std::make_unique<WebWindow>(*this, TheDesk(), window, id);
  native->Place(frame);
  return native;
}

bool WebPort::CanOpenWindows() const { return uzu15_web_can_draw() != 0; }

bool WebPort::AsksForCrt() const { return uzu15_web_asks_for_crt() != 0; }

bool WebPort::AsksForIntegerScaling() const { return uzu15_web_asks_for_integer_scaling() != 0; }

Rect WebPort::UsableArea() {
  int view[4];
  uzu15_web_view(view);
  const Shrink shrink = ShrinkToFit(picture_, {view[2] - view[0], view[3] - view[1]});
  shrink_ = shrink.factor;
  origin_ = {view[0], view[1]};
  return {0, 0, shrink.area.width, shrink.area.height};
}

int WebPort::ToDesk(int device) const { return int(std::floor(device / shrink_)); }

WebPort* WebPort::Current() { return the_port; }

WebWindow* WebPort::Find(int id) const {
  for (const WindowEntries* w : TheDesk().Windows()) {
    if (WebWindow::Of(*w).Id() == id) return &WebWindow::Of(*w);
  }
  return nullptr;
}

void WebPort::Post(const Event& event) {
  // The page resumes the waiting loop once this call has returned.
  queue_.push_back(event);
}

std::string EncodedRuns(const SpokenLine& line) {
  std::string encoded;
  for (const SpokenRun& run : line) {
    if (!encoded.empty()) encoded += '\x1f';
    encoded += run.language == Language::kJapanese ? 'j' : 'e';
    encoded += run.utf8;
  }
  return encoded;
}

void WebPort::Say(const Utterance& utterance) {
  if (TheDesk().Topmost() != TheDesk().Main()) return;
  std::string encoded;
  for (const SpokenLine& line : utterance.lines) {
    if (!encoded.empty()) encoded += '\n';
    encoded += EncodedRuns(line);
  }
  uzu15_web_say(encoded.c_str());
}

void WebPort::SwitchOff() { uzu15_web_switched_off(); }
void WebPort::Failed(const char* why) { uzu15_web_failed(why); }

// What the last batch of events, timers and all, left on the screens.
void WebPort::MirrorScreens() {
  if (!mirror_) return;
  const WindowEntries* top = TheDesk().Topmost();
  mirror_->Update(top && top != TheDesk().Main());
}

// Rounded up to whole milliseconds: setTimeout drops the fraction, and a
// wait cut short wakes the page once more to wait the rest, clamped to 4 ms,
// at every blink.
double WebPort::WaitMs(std::int64_t deadline_ns) const {
  if (deadline_ns < 0) return -1.0;
  return std::ceil(std::max<double>(0.0, double(deadline_ns - clock_->MonotonicNanoseconds()) / 1e6));
}

bool WebPort::WaitAndDispatch(std::int64_t deadline_ns) {
  MirrorScreens();
  if (queue_.empty()) uzu15_web_wait(WaitMs(deadline_ns));
  while (!TheDesk().LoopDone() && !queue_.empty()) {
    const Event event = queue_.front();
    queue_.pop_front();
    Handle(event);
  }
  return true;
}

double WebPort::TickWhileWaiting() {
  const std::int64_t next = TheDesk().Tick();
  if (TheDesk().LoopDone() || !queue_.empty()) return -2.0;
  MirrorScreens();
  return WaitMs(next);
}

// The page has one keyboard, which belongs to no canvas: the desk gives its
// keys, text and compositions to the window on top.
void WebPort::Handle(const Event& event) {
  DeskEntries& desk = TheDesk();
  switch (event.kind) {
    case Event::Kind::kKeyDown: {
      KeyStroke press = event.press;
      press.text = event.text;
      desk.KeyDown(press);
      break;
    }
    case Event::Kind::kText:
      desk.Text(event.text);
      break;
    case Event::Kind::kComposition:
      desk.Composition(event.text, event.x, event.y);
      break;
    case Event::Kind::kHelpButton:
      PressHelpButton();
      break;
    case Event::Kind::kViewport: {
      const double shrink = shrink_;
      const Point origin = origin_;
      desk.DisplayChanged();
      // The desk moves only what moved in its own pixels.
      if (shrink != shrink_ || origin.x != origin_.x || origin.y != origin_.y) {
        for (const WindowEntries* w : desk.Windows()) WebWindow::Of(*w).PlaceAgain();
      }
      break;
    }
    case Event::Kind::kPointerMove:
    case Event::Kind::kPointerDown:
    case Event::Kind::kPointerUp: {
      WebWindow* w = Find(event.window_id);
      if (!w) break;
      const int x = ToDesk(event.x), y = ToDesk(event.y);
      if (event.kind == Event::Kind::kPointerMove) desk.PointerMove(w->Owner(), x, y);
      if (event.kind == Event::Kind::kPointerDown) desk.PointerPress(w->Owner(), x, y);
      if (event.kind == Event::Kind::kPointerUp) desk.PointerRelease(w->Owner(), x, y);
      break;
    }
  }
}

void WebPort::PressHelpButton() {
  DeskEntries& desk = TheDesk();
  WindowEntries* help = desk.Topmost();
  Point pixel;
  if (!mirror_ || !help || help == desk.Main() || !mirror_->HelpButton(pixel)) return;
  // The middle of the pixel's rectangle: at a factor that is no whole
  // number its edge pixels are shared with its neighbours.
  const int ix = help->Layout().image_x + pixel.x, iy = help->Layout().image_y + pixel.y;
  const Rect r = help->Picture().WindowRect({ix, iy, ix + 1, iy + 1});
  const int x = (r.x0 + r.x1) / 2, y = (r.y0 + r.y1) / 2;
  desk.PointerMove(*help, x, y);
  desk.PointerPress(*help, x, y);
  desk.PointerRelease(*help, x, y);
}

}  // namespace platform
