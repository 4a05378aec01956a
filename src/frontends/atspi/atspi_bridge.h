// The Linux program's windows as AT-SPI shows them to a screen reader
// (Orca) and to any other client of the accessibility bus, through ATK and
// its AT-SPI bridge (libatk-bridge), run on a GLib main loop of the bridge's
// own thread:
// - the application, with one frame for the main window and a dialog for
//   each other window;
// - in the frame, the monitor as a terminal holding the screen's rows (the
//   frames' box-drawing characters as spaces), its caret at the end of the
//   text cursor's row, where the line editor types;
// - what is said of the screen (speech.h) as text inserted into that
//   terminal: Orca's terminal script speaks the string an insertion carries
//   as a terminal's output, wherever the caret is;
// - in a dialog its text as a label, read when the dialog opens, and an OK
//   push button, with the keyboard focus, whose action closes it;
// - the keys, forwarded to the screen reader's key listeners (its key echo
//   and its own commands), which may take them.
// It knows nothing of the game: what it shows and says comes from the
// front end. Its GLib objects live on its thread only; the front end's calls
// pass them what changed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace atspi {

// One window as the front end shows it.
struct WindowText {
  std::uintptr_t id = 0;  // the front end's, the same while the window is open
  bool dialog = false;    // a dialog with an OK button, not the main frame
  std::string caption;
  std::vector<std::string> rows;  // UTF-8, trailing blanks dropped
  int cursor_row = 0;             // the row of the text cursor
  bool operator==(const WindowText&) const = default;
};

// A key as X reports it. (The bridge knows no X: the front end reads the
// key, and it looks for the bus, which at-spi-bus-launcher announces as the
// AT_SPI_BUS property of the X root window.)
struct KeyEvent {
  bool press = true;
  unsigned keysym = 0;   // X keysym
  unsigned state = 0;    // X modifier mask
  unsigned keycode = 0;  // X hardware key code
  std::string text;      // what it types, or empty
  std::string name;      // what it types, or for a key that types nothing the keysym's name ("Return")
  std::uint32_t time = 0;
};

class Bridge {
 public:
  // Called on the bridge's thread: the bridge is up and someone listens
  // (Ready again), and a dialog's OK button was pressed through its action.
  struct Calls {
    std::function<void()> ready;
    std::function<void(std::uintptr_t window)> close;
  };

  // Starts the bridge's thread, which connects to the bus and registers the
  // application there; Ready while a client of the bus (a screen reader)
  // listens to its events.
  static std::unique_ptr<Bridge> Start(Calls calls);
  ~Bridge();
  Bridge(const Bridge&) = delete;
  Bridge& operator=(const Bridge&) = delete;

  bool Ready() const;
  // The windows open now, the main one first, and the one with the
  // keyboard (0: none).
  void Show(std::vector<WindowText> windows, std::uintptr_t active);
  // What is said now of the active window, one line a line.
  void Say(std::string text);
  // The program ends: says `text` as Say does and gives the screen reader
  // the time to read it from the terminal (until it has left the terminal
  // alone for a moment, two seconds at most), for the windows go with the
  // program.
  void Farewell(std::string text);
  // Hands a key to the screen reader's key listeners, waiting for their
  // answer: true when one took it, and the program must not have it.
  bool Key(const KeyEvent& key);

  struct Impl;

 private:
  explicit Bridge(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace atspi
