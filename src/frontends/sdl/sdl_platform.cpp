#include "frontends/sdl/sdl_platform.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "frontends/sdl/sdl_window.h"
#include "frontends/sdl/x11_errors.h"

namespace platform {

SdlPort::SdlPort() {
  // The window surface is enough for a text screen: no renderer, no GL,
  // where the video driver has a software framebuffer of its own.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // A click that also gives a window the focus is a click like any other:
  // the help window closes on the first click on its OK box, with or
  // without a window manager.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // An input method's whole composition in one event, with the segment being
  // converted; without this SDL cuts a long one into 32-byte pieces whose
  // start and length say only where each piece lies.
  SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
  // SDL prefers a DirectColor visual where the server has one, and fills
  // its colour map with a ramp that is exact only at 8 bits a channel: at
  // 16 bits black showed as (8, 0, 8). A TrueColor visual shows our colours
  // as they are. (An environment variable is SDL's only way to ask.)
  setenv("SDL_VIDEO_X11_NODIRECTCOLOR", "1", 0);
  InstallX11ErrorFilter();
  ready_ = SDL_Init(SDL_INIT_VIDEO) == 0;
  // Where no display can be reached SDL falls back to a driver that shows
  // nothing, and the program would run unseen until killed. Unless someone
  // asked for such a driver, that is no display.
  const char* driver = ready_ ? SDL_GetCurrentVideoDriver() : nullptr;
  if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
      !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
    SDL_Quit();
    ready_ = false;
  }
  if (ready_) TakeInput();
}

void SdlPort::TakeInput() {
  SDL_StartTextInput();
  // Only the X11 events SDL leaves out tell us that another client
  // destroyed one of our windows.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

// Native Wayland has no software framebuffer, and SDL's X11 one takes only
// 16- and 24-bit visuals: there, with acceleration turned off, a window has
// no surface and the program would run blind. SDL 2.26 settles on a
// framebuffer path once per start of its video subsystem, at the first
// surface asked for, so the first window tries the software one and, if it
// has no surface, video starts again with SDL's own path (a texture drawn
// by whatever renderer the display offers) and the window is made anew.
// Where SDL has neither, on X11 the windows draw themselves (X11Canvas).
SDL_Window* SdlPort::CreateDrawableWindow(const std::string& caption, Rect frame) {
  const auto create = [&] {
    SDL_Window* window = SDL_CreateWindow(caption.c_str(), frame.x0, frame.y0, frame.x1 - frame.x0,
                                          frame.y1 - frame.y0, SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
    if (!window) {
      const std::string why = SDL_GetError();
      throw WindowFailure("SDL cannot open a window" + (why.empty() ? std::string() : ": " + why));
    }
    return window;
  };
  SDL_Window* window = create();
  if (drawing_path_chosen_) return window;
  drawing_path_chosen_ = true;
  if (SDL_GetWindowSurface(window)) return window;
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    ready_ = false;
    throw WindowFailure(std::string("SDL cannot start its video again: ") + SDL_GetError());
  }
  TakeInput();
  window = create();
  if (SDL_GetWindowSurface(window)) return window;
  // No framebuffer of SDL's at all (an X11 colour map): on X11 the program
  // puts its pixels into the window itself.
  const std::string why = SDL_GetError();
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    draws_through_x11_ = true;
    return window;
  }
  SDL_DestroyWindow(window);
  throw WindowFailure("SDL has no way to draw into a window on this display" +
                      (why.empty() ? std::string() : ": " + why));
}

SdlPort::~SdlPort() {
  // The machine goes off with the program: said, since the windows just go.
  if (Listens()) bridge_->Farewell(SwitchedOff(UserReadsJapanese() ? Language::kJapanese : Language::kEnglish).Text());
  bridge_.reset();
  if (ready_) SDL_Quit();
}

std::unique_ptr<NativeWindow> SdlPort::Open(WindowEntries& window, Rect frame, bool is_main) {
  auto native = std::make_unique<SdlWindow>(*this, TheDesk(), window, frame);
  if (is_main) {
    main_handle_ = native->Handle();
    // The main window takes whatever size a window manager or its user
    // gives it, and the desk fills it (desk.h); without this SDL pins its
    // size in the window's hints, and a window manager keeps to them.
    SDL_SetWindowResizable(main_handle_, SDL_TRUE);
  }
  return native;
}

// The part of the display (the main window's, or the first) that windows
// may take: without panels and docks.
Rect SdlPort::UsableArea() {
  const int display = main_handle_ ? std::max(0, SDL_GetWindowDisplayIndex(main_handle_)) : 0;
  SDL_Rect r{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(display, &r) != 0 || r.w <= 0 || r.h <= 0) SDL_GetDisplayBounds(display, &r);
  return {r.x, r.y, r.x + r.w, r.y + r.h};
}

SdlWindow* SdlPort::FindX11(std::uint64_t x11_window) const {
  for (WindowEntries* w : TheDesk().Windows()) {
    if (SdlWindow::Of(*w).X11Id() == x11_window) return &SdlWindow::Of(*w);
  }
  return nullptr;
}

namespace {

// How long the text cursor stays where it is before SDL is given it again:
// calls through IBus's portal overtake each other only when made within a
// few milliseconds of each other, also on a loaded machine.
constexpr std::int64_t kTextCursorSettleNs = 250'000'000;

void SetSdlTextInputRect(Rect cursor) {
  SDL_Rect r{cursor.x0, cursor.y0, cursor.x1 - cursor.x0, cursor.y1 - cursor.y0};
  SDL_SetTextInputRect(&r);
}

}  // namespace

// SDL 2.26 reaches IBus through IBus's portal (org.freedesktop.portal.IBus)
// wherever the session bus offers it, as it does on a desktop with IBus; the
// portal checks every call on a worker thread before passing it on, so
// two calls made close together may reach IBus the other way round. SDL
// tells IBus the rectangle it holds again with every key it passes on: a key
// whose text moves the cursor sends the old cell, and a moment later the
// desk's new one. Had they crossed, IBus would keep the old cell, and put
// the composition and the candidates there, until the next key. Given once
// more when nothing has moved for a while, the rectangle IBus ends with is
// the one SDL holds.
void SdlPort::TellTextCursor(Rect cursor) {
  SetSdlTextInputRect(cursor);
  retell_text_cursor_at_ns_ = clock_->MonotonicNanoseconds() + kTextCursorSettleNs;
}

void SdlPort::RetellTextCursor() {
  for (const WindowEntries* w : TheDesk().Windows()) {
    if (const std::optional<Rect> cursor = TheDesk().TextCursorOf(*w)) SetSdlTextInputRect(*cursor);
  }
}

namespace {

enum BridgeCall : Sint32 { kBridgeReady, kBridgeClose };

// Whether an accessibility bus is announced for this display: in the
// environment, or as the AT_SPI_BUS property of its root window, where
// at-spi-bus-launcher puts it. Two round trips to the X server and no
// D-Bus: asking the session bus for it would start the bus where none runs.
// NO_AT_BRIDGE=1 says no, as it does to GTK.
bool AccessibilityBusAnnounced(Display* display) {
  if (const char* no = std::getenv("NO_AT_BRIDGE"); no && std::strcmp(no, "1") == 0) return false;
  if (const char* address = std::getenv("AT_SPI_BUS_ADDRESS"); address && *address) return true;
  // Only a client that put the property there has made its atom.
  const Atom property = XInternAtom(display, "AT_SPI_BUS", True);
  if (property == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const bool there = XGetWindowProperty(display, DefaultRootWindow(display), property, 0, 1024, False,
                                        AnyPropertyType, &type, &format, &count, &after, &data) == Success &&
                     type != None && count > 0;
  if (data) XFree(data);
  return there;
}

}  // namespace

// Looked for once the first frame is on the screen, so that start-up never
// waits for it: where no accessibility bus is announced, nothing of the
// bridge starts, and what would be said is never worked out.
void SdlPort::StartBridge() {
  bridge_probed_ = true;
  if (!main_handle_) return;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(main_handle_, &info) || info.subsystem != SDL_SYSWM_X11) return;
  if (!AccessibilityBusAnnounced(info.info.x11.display)) return;
  bridge_event_ = SDL_RegisterEvents(1);
  if (bridge_event_ == std::uint32_t(-1)) {
    bridge_event_ = 0;
    return;
  }
  // The bridge's calls come from its thread: as SDL events, which wake the
  // loop and are handled on this thread like any other.
  const auto post = [type = bridge_event_](Sint32 code, std::uintptr_t window) {
    SDL_Event event{};
    event.type = type;
    event.user.code = code;
    event.user.data1 = reinterpret_cast<void*>(window);
    SDL_PushEvent(&event);
  };
  bridge_ = atspi::Bridge::Start({.ready = [post] { post(kBridgeReady, 0); },
                                  .close = [post](std::uintptr_t window) { post(kBridgeClose, window); }});
}

void SdlPort::ShowToBridge() {
  std::vector<atspi::WindowText> windows;
  for (const WindowEntries* w : TheDesk().Windows()) {
    atspi::WindowText text;
    text.id = reinterpret_cast<std::uintptr_t>(w);
    text.dialog = w != TheDesk().Main();
    text.caption = w->Layout().caption;
    for (const std::string& row : w->Rows()) {
      std::string unicode = UnicodeOfRow(row, true);
      unicode.erase(unicode.find_last_not_of(' ') + 1);
      text.rows.push_back(std::move(unicode));
    }
    text.cursor_row = w->CursorRow();
    // Blank rows at the bottom say nothing, but the cursor's row stays.
    while (int(text.rows.size()) > text.cursor_row + 1 && text.rows.back().empty()) text.rows.pop_back();
    windows.push_back(std::move(text));
  }
  const std::uintptr_t active = reinterpret_cast<std::uintptr_t>(TheDesk().Topmost());
  if (windows == shown_to_bridge_ && active == active_shown_to_bridge_) return;
  shown_to_bridge_ = windows;
  active_shown_to_bridge_ = active;
  bridge_->Show(std::move(windows), active);
}

// The main window's utterances only: a dialog is read by the screen reader
// as a dialog when it takes the keyboard.
void SdlPort::Say(const Utterance& utterance) {
  if (!Listens()) return;
  ShowToBridge();
  if (TheDesk().Topmost() == TheDesk().Main()) bridge_->Say(utterance.Text());
}

// A key the screen reader takes (its own commands) is not the game's: the
// SDL key down and text that follow its X event are dropped.
void SdlPort::KeyToBridge(const XEvent& event) {
  XKeyEvent key = event.xkey;
  char text[16];
  KeySym keysym = NoSymbol;
  const int length = XLookupString(&key, text, sizeof text, &keysym, nullptr);
  const bool press = event.type == KeyPress;
  if (press) text_taken_ = key_taken_ = false;
  // Orca echoes a key on its release from the text before the caret, so the
  // bridge must hold what the key's press typed by then; a press and its
  // release that come in one batch of events would find the text before it.
  if (!press) ShowToBridge();
  std::string typed(text, std::size_t(std::max(0, length)));
  // A letter goes to the screen reader as its capital, which is what the
  // prompt shows: Orca's terminal echo speaks a key only when the character
  // before the caret is the key's own, and told "r" it would find "R" and
  // say nothing.
  if (typed.size() == 1 && typed[0] >= 'a' && typed[0] <= 'z') typed[0] = static_cast<char>(typed[0] - 'a' + 'A');
  // A key that types no printable character goes by its keysym's name.
  const char* keysym_name = XKeysymToString(keysym);
  std::string name = !typed.empty() && static_cast<unsigned char>(typed[0]) >= 0x20 ? typed
                     : keysym_name                                                ? keysym_name
                                                                                  : "";
  const bool taken = bridge_->Key({.press = press, .keysym = unsigned(keysym), .state = key.state,
                                   .keycode = key.keycode, .text = std::move(typed), .name = std::move(name),
                                   .time = std::uint32_t(key.time)});
  if (press && taken) key_taken_ = true;
}

bool SdlPort::WaitAndDispatch(std::int64_t deadline_ns) {
  if (!bridge_probed_) StartBridge();
  if (Listens()) ShowToBridge();
  if (retell_text_cursor_at_ns_ >= 0 && (deadline_ns < 0 || retell_text_cursor_at_ns_ < deadline_ns)) {
    deadline_ns = retell_text_cursor_at_ns_;
  }
  const int timeout_ms = static_cast<int>(WaitMilliseconds(deadline_ns, clock_->MonotonicNanoseconds(), INT_MAX / 2));
  composition_ended_in_batch_ = false;
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, timeout_ms)) {
    Dispatch(event);
    while (!TheDesk().LoopDone() && SDL_PollEvent(&event)) Dispatch(event);
  }
  if (retell_text_cursor_at_ns_ >= 0 && clock_->MonotonicNanoseconds() >= retell_text_cursor_at_ns_) {
    retell_text_cursor_at_ns_ = -1;
    RetellTextCursor();
  }
  return true;
}

namespace {

// The key as the desk's rules name it; typed text comes on its own
// (SDL_TEXTINPUT).
KeyStroke PressOf(const SDL_KeyboardEvent& key, bool composing) {
  KeyStroke press;
  const SDL_Keycode sym = key.keysym.sym;
  switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: press.name = KeyStroke::Name::kEnter; break;
    case SDLK_BACKSPACE: press.name = KeyStroke::Name::kBackspace; break;
    case SDLK_ESCAPE: press.name = KeyStroke::Name::kEscape; break;
    case SDLK_F2: press.name = KeyStroke::Name::kF2; break;
    case SDLK_F11: press.name = KeyStroke::Name::kF11; break;
    default:
      if (sym >= SDLK_a && sym <= SDLK_z) press = KeyStroke::Letter(static_cast<char>(sym));
      break;
  }
  const Uint16 mod = key.keysym.mod;
  press.modifiers = (mod & KMOD_SHIFT ? kShift : 0) | (mod & KMOD_CTRL ? kCtrl : 0) | (mod & KMOD_ALT ? kAlt : 0) |
                    (mod & KMOD_GUI ? kMeta : 0);
  press.repeat = key.repeat != 0;
  press.composing = composing;
  return press;
}

}  // namespace

// SDL gives the characters [start, start + length) as the segment being
// converted (an input method without one gives a length of -1).
void SdlPort::Composition(SdlWindow* w, const char* utf8, int start, int length) {
  if (!w) return;
  const bool composing = utf8 && *utf8;
  if (w->Owner().Composing() && !composing) composition_ended_in_batch_ = true;
  const int begin = std::max(0, start);
  TheDesk().Composition(w->Owner(), composing ? utf8 : "", begin, length > 0 ? begin + length : begin);
}

// The Enter, Escape or Backspace an input method takes to commit, cancel or
// edit a composition is its own. SDL 2.26 drops the keys IBus or Fcitx took
// through D-Bus, but still sends as key downs those an X input method
// filtered; so, wherever a key down of SDL's comes from, it is the input
// method's while a composition is in progress or in the batch of events in
// which it ended.
bool SdlPort::KeyBelongsToInputMethod(const SdlWindow& window) const {
  return window.Owner().Composing() || composition_ended_in_batch_;
}

void SdlPort::Dispatch(const SDL_Event& event) {
  DeskEntries& desk = TheDesk();
  switch (event.type) {
    case SDL_QUIT:
      // The session is ending (or a signal asked us to stop).
      desk.EndSession();
      break;
    case SDL_SYSWMEVENT: {
      const SDL_SysWMmsg& msg = *event.syswm.msg;
      if (msg.subsystem != SDL_SYSWM_X11) break;
      const int type = msg.msg.x11.event.type;
      if ((type == KeyPress || type == KeyRelease) && Listens()) KeyToBridge(msg.msg.x11.event);
      if (type != DestroyNotify) break;
      if (SdlWindow* w = FindX11(msg.msg.x11.event.xdestroywindow.window)) {
        w->Vanished();
        desk.Destroyed(w->Owner());
      }
      break;
    }
    case SDL_WINDOWEVENT: {
      SdlWindow* w = SdlWindow::Find(event.window.windowID);
      if (!w) break;
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: desk.CloseRequest(w->Owner()); break;
        case SDL_WINDOWEVENT_EXPOSED: desk.Exposed(w->Owner()); break;
        // The input method's composition goes with the keyboard; whatever
        // it commits then still comes as text.
        case SDL_WINDOWEVENT_FOCUS_LOST:
          if (w->Owner().Composing()) Composition(w, "", 0, 0);
          break;
        // While none of its windows has the keyboard SDL keeps the rectangle
        // it is given without telling IBus, and gaining the keyboard does not
        // tell it either: the first cell, told before the window had the
        // keyboard, would otherwise wait for a key.
        case SDL_WINDOWEVENT_FOCUS_GAINED: RetellTextCursor(); break;
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: w->ReportFrame(); break;
        default: break;
      }
      break;
    }
    case SDL_TEXTEDITING:
      Composition(SdlWindow::Find(event.edit.windowID), event.edit.text, event.edit.start, event.edit.length);
      break;
    case SDL_TEXTEDITING_EXT:
      Composition(SdlWindow::Find(event.editExt.windowID), event.editExt.text, event.editExt.start, event.editExt.length);
      SDL_free(event.editExt.text);
      break;
    case SDL_TEXTINPUT:
      if (std::exchange(text_taken_, false)) break;
      if (SdlWindow* w = SdlWindow::Find(event.text.windowID)) desk.Text(w->Owner(), event.text.text);
      break;
    case SDL_KEYDOWN:
      if (std::exchange(key_taken_, false)) {
        text_taken_ = true;
        break;
      }
      if (SdlWindow* w = SdlWindow::Find(event.key.windowID)) {
        desk.KeyDown(w->Owner(), PressOf(event.key, KeyBelongsToInputMethod(*w)));
      }
      break;
    case SDL_MOUSEMOTION:
      if (SdlWindow* w = SdlWindow::Find(event.motion.windowID)) desk.PointerMove(w->Owner(), event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      SdlWindow* w = SdlWindow::Find(event.button.windowID);
      if (!w || event.button.button != SDL_BUTTON_LEFT) break;
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        desk.PointerPress(w->Owner(), event.button.x, event.button.y);
      } else {
        desk.PointerRelease(w->Owner(), event.button.x, event.button.y);
      }
      break;
    }
    default:
      if (bridge_event_ && event.type == bridge_event_ && event.user.code == kBridgeClose) {
        // The OK button's action: the window closes as at the desktop's close.
        for (WindowEntries* w : desk.Windows()) {
          if (reinterpret_cast<std::uintptr_t>(w) == reinterpret_cast<std::uintptr_t>(event.user.data1)) {
            desk.CloseRequest(*w);
            break;
          }
        }
      }
      break;
  }
}

}  // namespace platform
