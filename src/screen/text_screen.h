// The character-cell screen: coloured text on black on a grid of 8 x 16
// cells, 4 pixels in from the left. Text is Shift-JIS and is never
// interpreted: one byte is one column, there is no wrapping and no scrolling,
// and whatever falls outside the surface is simply not seen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "platform/surface.h"

// The eight colours of the text screen. Each index is three bits, blue (1),
// red (2) and green (4), as the machine's own colour numbers were.
enum class TTextColor : std::int32_t {
  kBlack = 0,
  kBlue = 1,
  kRed = 2,
  kMagenta = 3,
  kGreen = 4,
  kCyan = 5,
  kYellow = 6,
  kWhite = 7,
};

class TTextScreen {
 public:
  static constexpr int kCellWidth = 8;
  static constexpr int kRowPitch = 16;
  static constexpr int kLeftMargin = 4;
  // The ready prompt of the mock BASIC, printed by ShowOk.
  static constexpr std::string_view kOk = "OK";

  // Binds the screen to a window's image; `cursor_window` is the window whose
  // cursor block follows the text position, or nullptr for a screen without
  // one. Column, row and colour are kept.
  void Attach(platform::Surface& surface, platform::Window* cursor_window);

  void ClearScreen();
  void Locate(std::int32_t col, std::int32_t row);
  void Print(std::string_view text);
  void NewLine() { Print({}); }
  void SetColor(TTextColor color) { color_ = color; }
  // Moves the text position `columns` back along its row, over text already
  // printed, to print it again or blank it. The cursor block stays until
  // the next Print or PlaceCursor.
  void StepBack(std::int32_t columns) { col_ -= columns; }
  void PlaceCursor();
  void ShowOk();

  // The text position: the column and row the next Print starts at.
  std::int32_t Col() const { return col_; }
  std::int32_t Row() const { return row_; }

  // The text the screen shows, for whoever cannot see it: one string per row
  // the surface shows at least in part, one byte per column it shows at
  // least in part, a space where nothing is printed.
  const std::vector<std::string>& Rows() const { return rows_; }
  // Changes whenever Rows() may have.
  std::uint64_t Revision() const { return revision_; }

 private:
  static platform::Rgb ColorOf(TTextColor color);
  void DrawText(std::int64_t x, std::int64_t y, std::string_view text);
  void Remember(std::string_view text);

  std::int32_t col_ = 0;
  std::int32_t row_ = 0;
  platform::Surface* surface_ = nullptr;
  platform::Window* cursor_window_ = nullptr;
  TTextColor color_ = TTextColor::kBlack;  // the font's own colour, never seen before the first SetColor
  std::vector<std::string> rows_;
  std::uint64_t revision_ = 0;
};
