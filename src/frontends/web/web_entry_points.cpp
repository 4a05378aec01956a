// The module's entry points the page calls (page_input.js, web_library.js).
#include <emscripten.h>

#include <string>
#include <string_view>

#include "frontends/web/web_platform.h"
#include "platform/utf8.h"

// What the page calls when something happens. Each only queues the event and
// resumes the waiting loop, which handles it.
namespace {

using Kind = platform::WebPort::Event::Kind;

void PostEvent(const platform::WebPort::Event& event) {
  if (platform::WebPort* port = platform::WebPort::Current()) port->Post(event);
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

// A timer's deadline came while the loop waits (web_library.js): the
// milliseconds to wait for the next, -1 for none, -2 to wake the loop.
EMSCRIPTEN_KEEPALIVE double uzu15_web_tick() {
  platform::WebPort* port = platform::WebPort::Current();
  return port ? port->TickWhileWaiting() : -2.0;
}

// The viewport's size or the device-pixel ratio changed.
EMSCRIPTEN_KEEPALIVE void uzu15_web_viewport() { PostEvent({.kind = Kind::kViewport}); }

}
