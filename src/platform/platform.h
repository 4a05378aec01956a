// The small windowing layer the game is written against. Everything the game
// needs from a desktop goes through these few types; the shared layer
// (desk.h) provides them over every front end, the in-memory one the tests
// drive included.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace platform {

// The key bytes of the control keys that make a character, as the machine's
// keyboard sent them.
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kEscape = 27;

// What a window tells its owner. Every handler runs to its end before the
// next event is taken.
class WindowEvents {
 public:
  virtual ~WindowEvents() = default;
  // A character key: one call per Shift-JIS byte. Enter is kEnter, Backspace
  // kBackspace, Escape kEscape, Ctrl+letter 1-26; keys that make no character
  // never arrive.
  virtual void OnKey(std::uint8_t) {}
  // Runs once each time the window is shown, right after it becomes visible.
  virtual void OnActivate() {}
  // The pointer moved over the window's image, in the image's pixels.
  virtual void OnMouseMove(int /*x*/, int /*y*/) {}
  // A left click on the image. It carries no position of its own.
  virtual void OnClick() {}
};

struct WindowLayout {
  std::string caption;
  int width = 0, height = 0;  // client area
  // Where the image lies in the client area.
  int image_x = 0, image_y = 0, image_width = 0, image_height = 0;
  // A 1-pixel raised outer and 1-pixel lowered inner bevel around the image.
  bool bevelled_panel = false;
  // An 8 x 16 cursor block shown above the image, hidden at first.
  bool cursor_block = false;
};

// How the windows reach the screen; the game's images are the same at any
// setting.
// How a picture that fills the screen (full screen, a page) is scaled.
enum class Scaling {
  kSharp,    // to the largest size of its shape, at any factor (sharp_scale.h)
  kInteger,  // to the largest whole scale, each image pixel an N x N block
};

struct DisplayOptions {
  int scale = 0;  // each image pixel an N x N block; 0: the default for the display
  bool fullscreen = false;
  bool crt = false;  // the monitor's glass (crt_look.h); F2 switches it
  // Where the picture fills the screen; a scale asked for keeps whole scales.
  Scaling scaling = Scaling::kSharp;
};

// What the game tells a window for whoever listens to the screen rather
// than looks at it (speech.h): what its screen alone does not say.
struct Told {
  enum class Kind : std::uint8_t {
    kPrompt,        // `prompt` now waits for the player
    kMoved,         // tile `tile` was slid; the blank went from `blank_before` to `blank_after`
    kNothingMoved,  // an entry at the move prompt moved nothing; the screen shows no word of it
    kEdited,        // a key was typed into the line at a prompt, or erased from it, and did nothing else
  };
  enum class Prompt : std::uint8_t { kNone, kAnyKey, kCommand, kMove, kYesNo };
  Kind kind = Kind::kPrompt;
  Prompt prompt = Prompt::kNone;
  int tile = 0;
  int blank_before = 0, blank_after = 0;  // cells, row * 4 + column
};

// A borderless window centred on the screen, showing a persistent image.
class Window {
 public:
  virtual ~Window() = default;
  virtual Surface& Image() = 0;
  // The cursor block's own 8 x 16 image, its top-left at image pixel (x, y).
  virtual Surface& CursorImage() = 0;
  virtual void MoveCursor(int x, int y) = 0;
  virtual void SetCursorVisible(bool visible) = 0;
  virtual bool CursorVisible() const = 0;
  // Ends the window: a main window's loop or a modal display returns.
  virtual void Close() = 0;
  virtual bool Closed() const = 0;
  // The text the image shows, row by row as the game keeps it (Shift-JIS,
  // one byte a column), read after each batch of events for whoever cannot
  // see the picture; null: none. The rows must outlive the window or be
  // taken back first.
  virtual void ShowsText(const std::vector<std::string>* rows) = 0;
  virtual void Tell(const Told& told) = 0;
};

// A repeating timer; the first tick comes one interval after it starts.
// Setting a different interval starts the count again from then; setting the
// interval it already has changes nothing. So a tick may set its interval
// every time, as the cursor blink does (1000 ms to the first tick, 500 ms
// from then on), without disturbing the beat.
class Timer {
 public:
  virtual ~Timer() = default;
  virtual void SetInterval(int milliseconds) = 0;
};

// The calendar date and time of day, and a monotonic clock for durations.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::tm LocalNow() = 0;
  // Never set with the calendar clock, and going on while the machine sleeps:
  // a game left on screen over a suspend took all the time that passed.
  virtual std::int64_t MonotonicNanoseconds() = 0;
};

// The platform gives no window, or no way to draw into one. what() says
// what failed, in one line.
class WindowFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Platform {
 public:
  virtual ~Platform() = default;
  // The window is hidden until shown by Run or ShowModal; `events` must
  // outlive it. Throws WindowFailure when no window can be opened.
  virtual std::unique_ptr<Window> OpenWindow(const WindowLayout& layout, WindowEvents& events) = 0;
  virtual std::unique_ptr<Timer> StartTimer(int interval_ms, std::function<void()> tick) = 0;
  // Handles events until `main` closes. Closing it through the window
  // manager closes it.
  virtual void Run(Window& main) = 0;
  // Handles events until `window` closes; meanwhile no other window takes a
  // key, while timers go on ticking.
  virtual void ShowModal(Window& window) = 0;
  virtual Clock& GetClock() = 0;
};

}  // namespace platform
