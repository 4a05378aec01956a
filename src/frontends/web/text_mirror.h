// The page's text for assistive technology: the monitor's rows and the help
// window's, as the game's own screens hold them, read back from code page
// 932 and kept off screen by the page (page_reader.js), where a screen reader
// reads them, the monitor's new lines politely as they come. Nothing of it
// is drawn. The help window's "OK" is a button there.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/window_scaling.h"
#include "screen/text_screen.h"

namespace platform {

class TextMirror {
 public:
  TextMirror(const TTextScreen& monitor, const TTextScreen& help);

  // Hands the page the rows that changed since the last call, and whether
  // the help window is shown. Cheap when nothing changed: the game's screens
  // count their changes.
  void Update(bool help_shown);

  // The middle of the help window's "OK" box (help_form.h), in its image's
  // pixels; false while its screen shows none.
  bool HelpButton(Point& image_pixel) const;

 private:
  struct Mirrored {
    const TTextScreen* screen;
    std::uint64_t revision = ~std::uint64_t{0};
    std::vector<std::string> sent;  // as UTF-8
  };
  void Send(int which, Mirrored& mirrored);

  Mirrored monitor_, help_;
  bool help_shown_ = false;
  // The help screen's row of the "OK" box's "OK", and the characters before
  // it in the row as sent; row -1 for none.
  int button_row_ = -1, button_chars_ = 0;
};

}  // namespace platform
