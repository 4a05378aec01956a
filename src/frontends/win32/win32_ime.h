// The input method in a Win32 window: the desk draws its composition at the
// text cursor, in the machine's own glyphs, instead of the input method's
// composition window; its committed text is typed as keys; and it is told
// where the text cursor's cell is, so that its candidate list opens beside
// the cell rather than wherever Windows would put it.
#pragma once

#include <windows.h>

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
  // Places the input method's windows at the text cursor's cell the desk
  // last told the window, if it told it one.
  void PlaceWindows(HWND hwnd) const;

 private:
  void OnComposition(HWND hwnd, LPARAM changed);

  DeskEntries& desk_;
  WindowEntries& window_;
};

}  // namespace platform
