#include "frontends/web/web_platform.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/utf8.h"

// The page's side, in web_library.js.
extern "C" {
// Whether the page gives canvases to draw on.
int uzu15_web_can_draw();
// Whether the page's address asks for the monitor's glass.
int uzu15_web_asks_for_crt();
// A hidden canvas for window `id`; 0 where the page gives none.
int uzu15_web_open(int id, int is_main);
// Puts window `id`'s canvas of width x height pixels with its top-left at
// device pixel (x, y) of the viewport, each of its pixels `shrink` device
// pixels wide.
void uzu15_web_place(int id, double x, double y, int width, int height, double shrink);
void uzu15_web_show(int id);
void uzu15_web_hide(int id);
void uzu15_web_remove(int id);
void uzu15_web_put(int id, const void* rgba, int x, int y, int width, int height);
// The text cursor's cell in window `id`, in its device pixels: the page's
// input goes over it (page_input.js).
void uzu15_web_text_cursor(int id, int x0, int y0, int x1, int y1);
// The canvas of window `id` described for assistive technology.
void uzu15_web_describe(int id, int is_main);
// The window's first whole frame is on its canvas.
void uzu15_web_drawn(int id);
// The part of the viewport that can be seen (an on-screen keyboard takes
// the rest) in whole device pixels: x0, y0, x1, y1.
void uzu15_web_view(int* rect);
// Resizes of the visible area from now on reach uzu15_web_viewport.
void uzu15_web_watch_viewport();
void uzu15_web_full_screen();
// Suspends the module until the page posts an event or `ms` milliseconds
// pass (no limit when negative).
void uzu15_web_wait(double ms);
void uzu15_web_switched_off();
void uzu15_web_failed(const char* why);
}

namespace platform {
namespace {

WebPort* the_port = nullptr;

// The canvas takes bytes R, G, B, A; our pixels are 0x00RRGGBB words.
void ToCanvasBytes(Rgb* pixels, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const Rgb p = pixels[i];
    pixels[i] = 0xFF000000u | ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
  }
}

}  // namespace

class WebWindow : public NativeWindow {
 public:
  static constexpr std::size_t kStagingPixels = 16 * 1024;

  WebWindow(WebPort& port, WindowEntries& window, int id) : port_(port), window_(window), id_(id) {
    port_.windows_.push_back(this);
  }
  ~WebWindow() override {
    std::erase(port_.windows_, this);
    if (port_.text_cursor_window_ == this) port_.text_cursor_window_ = nullptr;
    uzu15_web_remove(id_);
  }

  // Every other window floats above the monitor. The page's input follows
  // the window with the text cursor wherever its canvas goes: a canvas moved
  // or shown keeps its cursor's cell in window pixels, so the desk has
  // nothing new to tell.
  void Show(NativeWindow*) override {
    uzu15_web_show(id_);
    PlaceInput();
  }
  void Hide() override { uzu15_web_hide(id_); }
  void Place(Rect frame) override {
    frame_ = frame;
    uzu15_web_place(id_, port_.origin_.x + frame.x0 * port_.shrink_, port_.origin_.y + frame.y0 * port_.shrink_,
                    frame.x1 - frame.x0, frame.y1 - frame.y0, port_.shrink_);
    PlaceInput();
  }
  // Again where it was, the visible area or the shrink having changed.
  void PlaceAgain() { Place(frame_); }
  // The browser's full screen, of the page: the page is the main window.
  void SetFullScreen(bool, Rect) override { uzu15_web_full_screen(); }
  void SetTextCursor(Rect cursor) override {
    port_.text_cursor_window_ = this;
    port_.text_cursor_ = cursor;
    PlaceInput();
  }

  // Puts the areas on the canvas a band of rows at a time through one small
  // buffer: memory the module touches for the first time costs more than the
  // copying (a whole screen through a screen-sized buffer took 5 ms more at
  // start-up).
  void Put(const std::vector<Rect>& areas) override {
    for (const Rect& area : areas) {
      const int w = area.x1 - area.x0;
      const int rows = std::max(1, int(kStagingPixels / w));
      staging_.resize(std::size_t(w) * std::min(rows, area.y1 - area.y0));
      for (int y = area.y0; y < area.y1; y += rows) {
        const int h = std::min(area.y1 - y, rows);
        window_.Compose({area.x0, y, area.x1, y + h}, staging_.data(), w, scratch_);
        ToCanvasBytes(staging_.data(), std::size_t(w) * h);
        uzu15_web_put(id_, staging_.data(), area.x0, y, w, h);
      }
    }
    if (!areas.empty() && !drawn_) {
      drawn_ = true;
      uzu15_web_drawn(id_);
    }
  }

  int Id() const { return id_; }
  WindowEntries& Owner() const { return window_; }

 private:
  void PlaceInput() const {
    if (port_.text_cursor_window_ != this) return;
    const Rect& c = port_.text_cursor_;
    uzu15_web_text_cursor(id_, c.x0, c.y0, c.x1, c.y1);
  }

  WebPort& port_;
  WindowEntries& window_;
  int id_;
  Rect frame_;
  bool drawn_ = false;
  std::vector<Rgb> staging_, scratch_;
};

WebPort::WebPort(Size picture) : picture_(picture) {
  the_port = this;
  uzu15_web_watch_viewport();
}

WebPort::~WebPort() { the_port = nullptr; }

std::unique_ptr<NativeWindow> WebPort::Open(WindowEntries& window, Rect frame, bool is_main) {
  const int id = next_window_id_++;
  if (!uzu15_web_open(id, is_main)) throw WindowFailure("the page gives no canvas to draw on");
  uzu15_web_describe(id, is_main);
  auto native = std::make_unique<WebWindow>(*this, window, id);
  native->Place(frame);
  return native;
}

bool WebPort::CanOpenWindows() const { return uzu15_web_can_draw() != 0; }

bool WebPort::AsksForCrt() const { return uzu15_web_asks_for_crt() != 0; }

Rect WebPort::UsableArea() {
  int view[4];
  uzu15_web_view(view);
  const Shrink shrink = ShrinkToFit(picture_, {view[2] - view[0], view[3] - view[1]});
  shrink_ = shrink.factor;
  origin_ = {view[0], view[1]};
  return {0, 0, shrink.area.width, shrink.area.height};
}

int WebPort::ToDesk(int device) const { return int(std::floor(device / shrink_)); }

WebWindow* WebPort::Find(int id) const {
  for (WebWindow* w : windows_) {
    if (w->Id() == id) return w;
  }
  return nullptr;
}

void WebPort::Post(const Event& event) {
  // The page resumes the waiting loop once this call has returned.
  queue_.push_back(event);
}

void WebPort::SwitchOff() { uzu15_web_switched_off(); }
void WebPort::Failed(const char* why) { uzu15_web_failed(why); }

bool WebPort::WaitAndDispatch(std::int64_t deadline_ns) {
  // What the last batch of events, timers and all, left on the screens.
  if (mirror_) {
    const WindowEntries* top = TheDesk().Topmost();
    mirror_->Update(top && top != TheDesk().Main());
  }
  if (queue_.empty()) {
    const double ms = deadline_ns < 0 ? -1.0
                                      : std::max<double>(0.0, double(deadline_ns - clock_->MonotonicNanoseconds()) / 1e6);
    uzu15_web_wait(ms);
  }
  while (!TheDesk().LoopDone() && !queue_.empty()) {
    const Event event = queue_.front();
    queue_.pop_front();
    Handle(event);
  }
  return true;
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
        for (WebWindow* w : windows_) w->PlaceAgain();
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
  const Placement place = help->Picture();
  const int x = place.x + (help->Layout().image_x + pixel.x) * place.scale;
  const int y = place.y + (help->Layout().image_y + pixel.y) * place.scale;
  desk.PointerMove(*help, x, y);
  desk.PointerPress(*help, x, y);
  desk.PointerRelease(*help, x, y);
}

}  // namespace platform

// What the page calls when something happens. Each only queues the event and
// resumes the waiting loop, which handles it.
namespace {

using Kind = platform::WebPort::Event::Kind;

void PostEvent(const platform::WebPort::Event& event) {
  if (platform::the_port) platform::the_port->Post(event);
}

}  // namespace

extern "C" {

// A key down: the key's value as the page names it (KeyboardEvent.key: a
// name such as "Enter", or the character it types), the modifiers held
// (platform::kShift and the rest), whether it repeats, and whether an input
// method composes. True when the key is the game's, the browser's default
// action to be prevented: the desk decides that at once, and what the key
// makes when the loop takes it.
EMSCRIPTEN_KEEPALIVE int uzu15_web_key_down(const char* key, int modifiers, int repeat, int composing) {
  using Name = platform::KeyStroke::Name;
  const std::string_view value = key;
  platform::KeyStroke press;
  if (value == "Enter") press.name = Name::kEnter;
  if (value == "Backspace") press.name = Name::kBackspace;
  if (value == "Escape") press.name = Name::kEscape;
  if (value == "F2") press.name = Name::kF2;
  if (value == "F11") press.name = Name::kF11;
  if (value.size() == 1 && ((value[0] >= 'a' && value[0] <= 'z') || (value[0] >= 'A' && value[0] <= 'Z'))) {
    press = platform::KeyStroke::Letter(static_cast<char>(value[0] | 0x20));
  }
  // A value of one character is the character the key types; any other is
  // a name.
  std::size_t end = 0;
  if (!value.empty()) platform::NextCodePoint(value, end);
  const std::string text = !value.empty() && end == value.size() ? std::string(value) : std::string();
  press.text = text;
  press.modifiers = static_cast<unsigned>(modifiers);
  press.repeat = repeat != 0;
  press.composing = composing != 0;
  const platform::KeyDecision decision = platform::DecideKey(press);
  press.text = {};
  if (decision.act != platform::KeyDecision::Act::kNothing) PostEvent({.kind = Kind::kKeyDown, .text = text, .press = press});
  return decision.taken ? 1 : 0;
}

// Typed or committed text, as UTF-8: the desk folds it to the key bytes the
// game takes.
EMSCRIPTEN_KEEPALIVE void uzu15_web_text(const char* utf8) {
  PostEvent({.kind = Kind::kText, .text = utf8});
}

// What the input method composes, as UTF-8 (empty once it is committed or
// cancelled), and the characters [target_begin, target_end) being converted.
EMSCRIPTEN_KEEPALIVE void uzu15_web_composition(const char* utf8, int target_begin, int target_end) {
  PostEvent({.kind = Kind::kComposition, .x = target_begin, .y = target_end, .text = utf8});
}

// kind: 0 moved, 1 pressed, 2 released; x and y in the window's device pixels.
EMSCRIPTEN_KEEPALIVE void uzu15_web_pointer(int kind, int window_id, int x, int y) {
  const Kind kinds[] = {Kind::kPointerMove, Kind::kPointerDown, Kind::kPointerUp};
  if (kind < 0 || kind > 2) return;
  PostEvent({.kind = kinds[kind], .window_id = window_id, .x = x, .y = y});
}

// The help window's button activated through assistive technology.
EMSCRIPTEN_KEEPALIVE void uzu15_web_help_button() { PostEvent({.kind = Kind::kHelpButton}); }

// The viewport's size or the device-pixel ratio changed.
EMSCRIPTEN_KEEPALIVE void uzu15_web_viewport() { PostEvent({.kind = Kind::kViewport}); }

}
