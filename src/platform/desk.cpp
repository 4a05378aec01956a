#include "platform/desk.h"

#include <algorithm>
#include <utility>

#include "platform/crt_look.h"
#include "platform/host.h"
#include "platform/key_folding.h"
#include "platform/utf8.h"

namespace platform {
namespace {

Size SizeOf(Rect r) { return {r.x1 - r.x0, r.y1 - r.y0}; }
Rect At(Point p, Size s) { return {p.x, p.y, p.x + s.width, p.y + s.height}; }

// Typed text without its control characters (C0, DEL and C1): those are no
// text, and the keys that make the game's control codes come as key downs.
std::string TypedText(std::string_view utf8) {
  std::string text;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t start = i;
    const char32_t c = NextCodePoint(utf8, i);
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) continue;
    text.append(utf8.substr(start, i - start));
  }
  return text;
}

// Centred on the usable area, but never with its top-left corner off it: a
// window larger than the screen would otherwise start at negative
// coordinates, its first line and the help window's × out of reach.
Rect CentredOn(Rect usable, Size size) {
  return At(KeepOnArea({(usable.x0 + usable.x1 - size.width) / 2, (usable.y0 + usable.y1 - size.height) / 2}, size,
                       usable),
            size);
}

// A front end's window is always one of the desk's.
DeskWindow& Own(WindowEntries& window) { return static_cast<DeskWindow&>(window); }
const DeskWindow& Own(const WindowEntries& window) { return static_cast<const DeskWindow&>(window); }

}  // namespace

DeskWindow::DeskWindow(Desk& desk, const WindowLayout& layout, WindowEvents& events)
    : desk_(desk),
      layout_(layout),
      events_(events),
      image_(*this, layout.image_width, layout.image_height),
      cursor_(8, 16) {
  desk_.windows_.push_back(this);
}

DeskWindow::~DeskWindow() {
  std::erase(desk_.windows_, this);
  std::erase(desk_.modal_stack_, this);
  if (desk_.main_ == this) desk_.main_ = nullptr;
  if (desk_.text_cursor_window_ == this) desk_.text_cursor_window_ = nullptr;
  desk_.speech_.Forget(this);
}

void DeskWindow::Tell(const Told& told) { desk_.speech_.Tell(this, told); }

WindowView DeskWindow::View() const {
  const bool composing = composition_.Showing();
  return {&layout_, &image_, &cursor_, cursor_x_, cursor_y_, layout_.cursor_block && cursor_visible_ && !composing,
          composing ? &composition_ : nullptr};
}

// The composition follows the cursor.
void DeskWindow::MoveCursor(int x, int y) {
  if (x == cursor_x_ && y == cursor_y_) return;
  const WindowView before = View();
  const Rect cursor_before = CursorRect(before), composition_before = CompositionRect(before);
  cursor_x_ = x;
  cursor_y_ = y;
  if (before.cursor_visible) {
    Changed(cursor_before);
    Changed(CursorRect(View()));
  }
  Changed(composition_before);
  Changed(CompositionRect(View()));
}

// The game's blink goes on under a composition, unseen and costing nothing.
void DeskWindow::SetCursorVisible(bool visible) {
  if (visible == cursor_visible_) return;
  const bool shown_before = View().cursor_visible;
  cursor_visible_ = visible;
  if (View().cursor_visible != shown_before) Changed(CursorRect(View()));
}

void DeskWindow::SetComposition(std::string_view utf8, int target_begin, int target_end) {
  const WindowView before = View();
  const Rect composition_before = CompositionRect(before);
  composition_.Set(utf8, target_begin, target_end);
  Changed(composition_before);
  Changed(CompositionRect(View()));
  if (View().cursor_visible != before.cursor_visible) Changed(CursorRect(View()));
}

void DeskWindow::Close() {
  if (closed_) return;
  closed_ = true;
  desk_.Closing(*this);
}

Placement DeskWindow::Picture() const {
  return PlacePicture({layout_.width, layout_.height}, desk_.PictureOf(*this), SizeOf(frame_));
}

void DeskWindow::Compose(Rect area, Rgb* out, int pitch, std::vector<Rgb>& scratch) const {
  const Placement place = Picture();
  const Rect shown = Intersection(area, place.WindowRect({0, 0, layout_.width, layout_.height}));
  if (shown != area) {
    for (int y = area.y0; y < area.y1; ++y) std::fill_n(out + std::size_t(y - area.y0) * pitch, area.x1 - area.x0, 0);
  }
  if (shown.Empty()) return;
  Rgb* at = out + std::size_t(shown.y0 - area.y0) * pitch + (shown.x0 - area.x0);
  const Rect in_picture{shown.x0 - place.x, shown.y0 - place.y, shown.x1 - place.x, shown.y1 - place.y};
  if (place.Whole()) {
    ComposeScaled(View(), place.scale, in_picture, at, pitch, scratch, desk_.crt_ ? Look::kCrt : Look::kPlain);
    return;
  }
  // The desk shows the glass at a factor that is no whole number only from
  // kCrtAnyFactorFrom up.
  if (desk_.crt_) {
    if (!glass_ || glass_->Picture() != place.picture) glass_.emplace(place.client, place.picture);
    ComposeCrtSharp(View(), *glass_, in_picture, at, pitch, scratch);
    return;
  }
  if (!sharp_ || sharp_->Picture() != place.picture) sharp_.emplace(place.client, place.picture);
  ComposeSharp(View(), *sharp_, in_picture, at, pitch, scratch);
}

// All that is drawn between two presents makes one box: the screen's text
// is drawn a character at a time.
void DeskWindow::DrawnImage::Changed(Rect area) {
  const WindowLayout& l = window_.layout_;
  window_.drawn_ = Union(window_.drawn_, {area.x0 + l.image_x, area.y0 + l.image_y, area.x1 + l.image_x,
                                          area.y1 + l.image_y});
}

void DeskWindow::Changed(Rect r) {
  if (r.Empty()) return;
  // A window nobody presents for a while (hidden, or the in-memory one) must
  // not collect rectangles without end: past a few, one box holds them all.
  constexpr std::size_t kMostRects = 16;
  if (changed_.size() < kMostRects) {
    changed_.push_back(r);
    return;
  }
  Rect& box = changed_.front();
  for (const Rect& c : changed_) box = Union(box, c);
  box = Union(box, r);
  changed_.resize(1);
}

std::vector<Rect> DeskWindow::TakeChanged(bool glass) {
  Changed(std::exchange(drawn_, {}));
  const std::vector<Rect> changed = std::exchange(changed_, {});
  // The whole window: black around the picture too.
  if (std::exchange(all_changed_, false)) return {{0, 0, frame_.x1 - frame_.x0, frame_.y1 - frame_.y0}};
  const Placement place = Picture();
  // The glass's light reaches past a changed dot's block.
  const bool bleeds = glass && place.scale > 1;
  const Rect picture = place.WindowRect({0, 0, layout_.width, layout_.height});
  std::vector<Rect> areas;
  for (const Rect& r : changed) {
    const Rect area = bleeds ? WidenByBleed(place.WindowRect(r), picture) : place.WindowRect(r);
    if (!area.Empty()) areas.push_back(area);
  }
  return areas;
}

Desk::Desk(Port& port, const DisplayOptions& display)
    : port_(port),
      speech_(UserReadsJapanese() ? Language::kJapanese : Language::kEnglish),
      display_(display),
      crt_(display.crt),
      timers_(port.GetClock()) {
  port_.desk_ = this;
}

Desk::~Desk() { port_.desk_ = nullptr; }

std::unique_ptr<Window> Desk::OpenWindow(const WindowLayout& layout, WindowEvents& events) {
  auto window = std::make_unique<DeskWindow>(*this, layout, events);
  const bool is_main = main_ == nullptr;
  const Size client{layout.width, layout.height};
  if (is_main) {
    const Rect usable = port_.UsableArea();
    scale_ = display_.scale > 0 ? display_.scale : DefaultScale(client, SizeOf(usable));
    window->frame_ = MainFrame(client);
  } else {
    window->frame_ = ModalFrame(*window);
  }
  window->native_ = port_.Open(*window, window->frame_, is_main);
  if (is_main) main_ = window.get();
  return window;
}

std::unique_ptr<Timer> Desk::StartTimer(int interval_ms, std::function<void()> tick) {
  return timers_.Start(interval_ms, std::move(tick));
}

bool Desk::Filling() const { return main_ && (fullscreen_ || port_.MainFillsDisplay()); }

Size Desk::FittingPicture(Size client, Size area) const {
  const Size sharp = LargestFittingShape(client, area);
  const bool whole_asked = display_.scaling == Scaling::kInteger || display_.scale > 0;
  const bool glass_at_whole = crt_ && LargestFittingScale(client, sharp) < kCrtAnyFactorFrom;
  if (!whole_asked && !glass_at_whole) return sharp;
  const int scale = LargestFittingScale(client, area);
  return {client.width * scale, client.height * scale};
}

// A window that is not resized is as large as its picture at its scale,
// which is then the largest picture it holds: whole scales stay, and so do
// the bytes of every whole-scale picture.
Size Desk::PictureOf(const DeskWindow& window) const {
  const Size client{window.Layout().width, window.Layout().height};
  const Size main_client{main_->Layout().width, main_->Layout().height};
  const Size main = display_.scale > 0 && !Filling()
                        ? Size{main_client.width * scale_, main_client.height * scale_}
                        : FittingPicture(main_client, SizeOf(main_->frame_));
  if (&window == main_) return main;
  return {client.width * main.width / main_client.width, client.height * main.height / main_client.height};
}

Rect Desk::MainFrame(Size client) const {
  const Rect usable = port_.UsableArea();
  if (!port_.MainFillsDisplay()) return CentredOn(usable, {client.width * scale_, client.height * scale_});
  return CentredOn(usable, FittingPicture(client, SizeOf(usable)));
}

// Over a main window that fills the screen the window stands centred over
// its picture, at its factor; beside a windowed one, centred on the display
// as the main window was first.
Rect Desk::ModalFrame(const DeskWindow& window) const {
  const Size size = PictureOf(window);
  if (Filling()) {
    const Placement main = main_->Picture();
    const int x = main_->frame_.x0 + main.x + (main.picture.width - size.width) / 2;
    const int y = main_->frame_.y0 + main.y + (main.picture.height - size.height) / 2;
    return At({x, y}, size);
  }
  return CentredOn(port_.UsableArea(), size);
}

void Desk::PlaceModals() {
  bool moved = false;
  for (DeskWindow* w : modal_stack_) {
    const Rect frame = ModalFrame(*w);
    if (frame == w->frame_ || w->gone_) continue;
    w->frame_ = frame;
    w->ChangedAll();
    w->native_->Place(frame);
    moved = true;
  }
  // Above the main window, which full screen may have raised.
  if (moved) modal_stack_.back()->native_->Show(main_->native_.get());
}

DeskWindow* Desk::Topmost() const {
  if (!modal_stack_.empty()) return modal_stack_.back();
  return main_ && main_->Shown() ? main_ : nullptr;
}

void Desk::Show(DeskWindow& window, DeskWindow* modal_over) {
  window.shown_ = true;
  window.ChangedAll();
  window.native_->Show(modal_over ? modal_over->native_.get() : nullptr);
}

void Desk::Run(Window& main) {
  auto& w = static_cast<DeskWindow&>(main);
  if (!w.shown_) {
    Show(w, nullptr);
    if (display_.fullscreen) SetFullScreen(true);
  }
  Loop(w);
}

void Desk::ShowModal(Window& window) {
  auto& w = static_cast<DeskWindow&>(window);
  // The keyboard leaves the main window, and its input method with it.
  if (main_ && main_->Composing()) main_->SetComposition({}, 0, 0);
  modal_stack_.push_back(&w);
  // The scale may have changed since the window was made.
  const Rect frame = ModalFrame(w);
  if (frame != w.frame_) {
    w.frame_ = frame;
    w.native_->Place(frame);
  }
  Show(w, main_);
  w.Events().OnActivate();
  Loop(w);
  std::erase(modal_stack_, &w);
}

void Desk::Loop(DeskWindow& window) {
  waiting_.push_back(&window);
  Present();
  while (!window.Closed()) {
    if (!port_.WaitAndDispatch(timers_.NextDeadline())) break;
    timers_.FireDue();
    Present();
  }
  waiting_.pop_back();
}

std::int64_t Desk::Tick() {
  timers_.FireDue();
  Present();
  return timers_.NextDeadline();
}

bool Desk::LoopDone() const { return !waiting_.empty() && waiting_.back()->Closed(); }

void Desk::Present() {
  for (DeskWindow* w : windows_) {
    if (!w->Shown() || w->gone_) continue;
    const std::vector<Rect> areas = w->TakeChanged(crt_);
    if (!areas.empty()) w->native_->Put(areas);
  }
  PlaceTextCursor();
  Speak();
}

namespace {
const std::vector<std::string> kNoText;
}  // namespace

const std::vector<std::string>& DeskWindow::Rows() const { return text_ ? *text_ : kNoText; }

void Desk::Speak() {
  // Nobody listens: nothing is worked out, and a listener that comes later
  // hears the screen from the start.
  if (!port_.Listens()) {
    speech_.Quiet();
    return;
  }
  DeskWindow* top = Topmost();
  const bool reads = top && top->Shown() && !top->gone_;
  if (std::optional<Utterance> said = speech_.Update(reads ? top : nullptr, reads && top->text_ ? *top->text_ : kNoText)) {
    port_.Say(*said);
  }
}

// Only the topmost window takes typed text. One input method may serve all
// of a program's windows (SDL's does), so the cell is told again whenever
// another window comes to the top.
void Desk::PlaceTextCursor() {
  DeskWindow* top = Topmost();
  if (!top || !top->Shown() || top->gone_) return;
  const WindowLayout& l = top->Layout();
  const int x = l.image_x + top->CursorX(), y = l.image_y + top->CursorY();
  const Surface& cell = top->CursorImage();
  const Rect cursor = top->Picture().WindowRect({x, y, x + cell.Width(), y + cell.Height()});
  if (top == text_cursor_window_ && cursor == text_cursor_) return;
  text_cursor_window_ = top;
  text_cursor_ = cursor;
  top->native_->SetTextCursor(cursor);
}

std::optional<Rect> Desk::TextCursorOf(const WindowEntries& window) const {
  if (&window != text_cursor_window_) return std::nullopt;
  return text_cursor_;
}

void Desk::Closing(DeskWindow& window) {
  const bool modal = std::find(modal_stack_.begin(), modal_stack_.end(), &window) != modal_stack_.end();
  if (!window.gone_) window.native_->Hide();
  // The keyboard comes back to the main window, however the modal one went.
  if (modal && main_ && !main_->Closed() && !main_->gone_) main_->native_->Show(nullptr);
}

void Desk::SetFullScreen(bool on) {
  fullscreen_ = on;
  if (on) windowed_ = main_->frame_;
  main_->ChangedAll();
  main_->native_->SetFullScreen(on, windowed_);
  PlaceModals();
}

bool Desk::OnImage(const DeskWindow& window, int x, int y, Point& image_pixel) const {
  const Point client = window.Picture().ClientPixelAt(x, y);
  const WindowLayout& l = window.Layout();
  image_pixel = {client.x - l.image_x, client.y - l.image_y};
  return image_pixel.x >= 0 && image_pixel.y >= 0 && image_pixel.x < l.image_width && image_pixel.y < l.image_height;
}

void Desk::Key(WindowEntries& entries, std::uint8_t key) {
  DeskWindow& window = Own(entries);
  if (&window == Topmost()) window.Events().OnKey(key);
}

KeyDecision DecideKey(const KeyStroke& press) {
  using Act = KeyDecision::Act;
  using Name = KeyStroke::Name;
  const unsigned m = press.modifiers;
  const bool ctrl = m & kCtrl, alt = m & kAlt, meta = m & kMeta;
  // AltGr types characters; Alt, Meta or Ctrl otherwise make a shortcut,
  // the desktop's or the browser's.
  const bool alt_graph = ctrl && alt;
  const bool shortcut = (ctrl || alt || meta) && !alt_graph;
  // Full screen and the glass switch once however long the key is held,
  // whatever an input method is doing. Alt+F2 runs a command on some
  // desktops, so the glass is F2's alone.
  if (press.name == Name::kF11 || (press.name == Name::kEnter && alt)) {
    return {press.repeat ? Act::kNothing : Act::kFullScreen, 0, true};
  }
  if (press.name == Name::kF2 && m == 0) return {press.repeat ? Act::kNothing : Act::kGlass, 0, true};
  // While an input method composes its keys are its own: the Enter that
  // commits and the Escape that cancels are no keys of the game's.
  if (press.composing) return {};
  // The control keys make their codes with Shift or Ctrl (Ctrl+Enter is
  // Enter), not with Alt or Meta, whose combinations are the desktop's.
  std::uint8_t control = 0;
  if (press.name == Name::kEnter) control = kEnter;
  if (press.name == Name::kBackspace) control = kBackspace;
  if (press.name == Name::kEscape) control = kEscape;
  if (control) return (alt || meta) && !alt_graph ? KeyDecision{} : KeyDecision{Act::kKey, control, true};
  // Ctrl+letter is its control code, and the browser keeps its shortcut.
  if (press.name == Name::kLetter && ctrl && !alt && !meta && press.letter >= 'a' && press.letter <= 'z') {
    return {Act::kKey, static_cast<std::uint8_t>(press.letter - 'a' + 1), false};
  }
  // A key naming a control character (U+0000 from a key remapped to type a
  // character the keyboard lacks) types nothing: its text comes after it.
  if (!shortcut && !TypedText(press.text).empty()) return {Act::kText, 0, true};
  return {};
}

KeyDecision Desk::KeyDown(WindowEntries& entries, const KeyStroke& press) {
  DeskWindow& window = Own(entries);
  const KeyDecision decision = DecideKey(press);
  if (&window != Topmost()) return decision;
  switch (decision.act) {
    case KeyDecision::Act::kNothing: break;
    case KeyDecision::Act::kFullScreen:
      if (main_) SetFullScreen(!fullscreen_);
      break;
    case KeyDecision::Act::kGlass: SwitchGlass(); break;
    case KeyDecision::Act::kKey: window.Events().OnKey(decision.key); break;
    case KeyDecision::Act::kText: Text(window, press.text); break;
  }
  return decision;
}

KeyDecision Desk::KeyDown(const KeyStroke& press) {
  if (DeskWindow* top = Topmost()) return KeyDown(*top, press);
  return DecideKey(press);
}

// One key per typed character, as the game takes them: an input method's
// double-byte character split into its Shift-JIS bytes would have its second
// byte act as a letter.
void Desk::Text(WindowEntries& entries, std::string_view utf8) {
  DeskWindow& window = Own(entries);
  for (char byte : KeysFromUtf8(TypedText(utf8))) {
    if (&window != Topmost()) return;
    window.Events().OnKey(static_cast<std::uint8_t>(byte));
  }
}

void Desk::Text(std::string_view utf8) {
  if (DeskWindow* top = Topmost()) Text(*top, utf8);
}

void Desk::Composition(WindowEntries& entries, std::string_view utf8, int target_begin, int target_end) {
  DeskWindow& window = Own(entries);
  if (&window == Topmost()) window.SetComposition(utf8, target_begin, target_end);
}

void Desk::Composition(std::string_view utf8, int target_begin, int target_end) {
  if (DeskWindow* top = Topmost()) Composition(*top, utf8, target_begin, target_end);
}

// The glass keeps whole scales below kCrtAnyFactorFrom: where the picture
// fills its window at a lower factor that is no whole number, switching it
// changes the picture's size.
void Desk::SwitchGlass() {
  const Size before = main_ ? PictureOf(*main_) : Size{};
  crt_ = !crt_;
  if (!main_) return;
  FitMain();
  PlaceModals();
  // At 1x the look changes no pixel.
  if (main_->Picture().scale == 1 && PictureOf(*main_) == before) return;
  for (DeskWindow* w : windows_) w->ChangedAll();
}

void Desk::PointerMove(WindowEntries& entries, int x, int y) {
  DeskWindow& window = Own(entries);
  if (&window != Topmost() || &window == main_) return;
  Point p;
  if (OnImage(window, x, y, p)) window.Events().OnMouseMove(p.x, p.y);
}

void Desk::PointerPress(WindowEntries& entries, int x, int y) {
  DeskWindow& window = Own(entries);
  if (&window != Topmost() || &window == main_) return;
  Point p;
  window.pressed_on_image_ = OnImage(window, x, y, p);
}

void Desk::PointerRelease(WindowEntries& entries, int x, int y) {
  DeskWindow& window = Own(entries);
  if (&window != Topmost() || &window == main_) return;
  Point p;
  const bool click = window.pressed_on_image_ && OnImage(window, x, y, p);
  window.pressed_on_image_ = false;
  if (click) window.Events().OnClick();
}

bool Desk::StartsDrag(const WindowEntries& entries, int x, int y) const {
  const DeskWindow& window = Own(entries);
  Point p;
  return &window == main_ && &window == Topmost() && !fullscreen_ && !port_.MainFillsDisplay() &&
         OnImage(window, x, y, p);
}

void Desk::CloseRequest(WindowEntries& entries) {
  DeskWindow& window = Own(entries);
  // While a modal window is open only it may be closed.
  if (&window == Topmost()) window.Close();
}

void Desk::EndSession() {
  for (auto it = modal_stack_.rbegin(); it != modal_stack_.rend(); ++it) (*it)->Close();
  if (main_) main_->Close();
}

void Desk::Destroyed(WindowEntries& entries) {
  DeskWindow& window = Own(entries);
  window.gone_ = true;
  // A main window gone while the help window is open cannot wait for it.
  if (&window == main_) {
    EndSession();
  } else {
    window.Close();
  }
}

void Desk::Placed(WindowEntries& entries, Rect frame) {
  DeskWindow& window = Own(entries);
  const bool resized = SizeOf(window.frame_) != SizeOf(frame);
  window.frame_ = frame;
  if (resized) window.ChangedAll();
  // The main window's scale is the help window's.
  if (&window == main_) PlaceModals();
}

void Desk::Exposed(WindowEntries& window) { Own(window).ChangedAll(); }

void Desk::FitMain() {
  if (!main_ || !port_.MainFillsDisplay()) return;
  const Rect frame = MainFrame({main_->Layout().width, main_->Layout().height});
  if (frame == main_->frame_) return;
  main_->frame_ = frame;
  main_->ChangedAll();
  main_->native_->Place(frame);
}

void Desk::DisplayChanged() {
  if (!main_) return;
  FitMain();
  PlaceModals();
}

}  // namespace platform
