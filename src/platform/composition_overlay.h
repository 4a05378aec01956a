// What an input method is composing, shown at the text cursor in the
// machine's own font: each character's Kanji ROM glyph, one 8-dot column a
// Shift-JIS byte, white on black and underlined, the segment being converted
// reversed. It lies over a window's picture and is never drawn into the
// game's image, so that when the composition ends the picture is again
// exactly what the game drew.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/surface.h"
#include "platform/window_scaling.h"

namespace platform {

class CompositionOverlay {
 public:
  static constexpr Rgb kInk = MakeRgb(255, 255, 255);
  static constexpr Rgb kPaper = MakeRgb(0, 0, 0);

  // The text being composed, as UTF-8 (empty: none), and the characters
  // [target_begin, target_end) of it being converted now. A character code
  // page 932 lacks, or the Kanji ROM has no glyph for, shows as "?".
  void Set(std::string_view utf8, int target_begin, int target_end);
  bool Showing() const { return !columns_.empty(); }

  // The client pixels the overlay covers with its top-left at `at`: one
  // glyph row high, clipped to `image` (the image's client rectangle).
  Rect Area(Point at, Rect image) const;
  // Writes the overlay's pixels of client row `y`, columns [x0, x1), to
  // row[0 .. x1 - x0); [x0, x1) lies within Area(at, ...).
  void DrawRow(Point at, int y, int x0, int x1, Rgb* row) const;

 private:
  // One 8-dot column: a half-width glyph, or one half of a full-width one.
  struct Column {
    const std::uint16_t* rows;
    int shift;  // the column's dots are bits shift + 7 (leftmost) .. shift
    bool target;
  };
  std::vector<Column> columns_;
};

}  // namespace platform
