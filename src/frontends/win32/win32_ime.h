// The input method in a Win32 window: the desk draws its composition at the
// text cursor, in the machine's own glyphs, instead of the input method's
// composition window; its committed text is typed as keys; and it is told
// where the text cursor's cell is, so that its candidate list opens beside
// the cell rather than wherever Windows would put it.
#pragma once

#include <windows.h>

#include <string>

#include "platform/desk.h"

namespace platform {

class Win32Ime {
 public:
  Win32Ime(DeskEntries& desk, WindowEntries& window) : desk_(desk), window_(window) {}

  // Whether the window answers `message` here: the WM_IME_ messages that
  // would otherwise have Windows draw the composition, or type the committed
  // text a second time.
  static bool Takes(UINT message);
  LRESULT Handle(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  // The text cursor's cell, in window pixels.
  void SetTextCursor(HWND hwnd, Rect cell);

 private:
  void PlaceWindows(HWND hwnd) const;
  void OnComposition(HWND hwnd, LPARAM changed);
  void Show(const std::string& utf8, int target_begin, int target_end);

  DeskEntries& desk_;
  WindowEntries& window_;
  Rect cell_{};
  bool cell_known_ = false;
  // What the desk shows now, so that a message that changes nothing of it
  // (the caret alone) is not passed on.
  std::string shown_;
  int shown_begin_ = 0, shown_end_ = 0;
};

}  // namespace platform
