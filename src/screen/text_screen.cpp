#include "screen/text_screen.h"

#include <algorithm>

#include "platform/kanji_rom.h"

void TTextScreen::Attach(platform::Surface& surface, platform::Window* cursor_window) {
  surface_ = &surface;
  cursor_window_ = cursor_window;
  // A new image holds no text yet.
  const int rows = (surface.Height() + kRowPitch - 1) / kRowPitch;
  const int cols = std::max(0, (surface.Width() - kLeftMargin + kCellWidth - 1) / kCellWidth);
  rows_.assign(std::size_t(rows), std::string(std::size_t(cols), ' '));
  ++revision_;
}

// Anything outside the eight colours is black.
platform::Rgb TTextScreen::ColorOf(TTextColor color) {
  const auto index = static_cast<std::int32_t>(color);
  if (index < 0 || index > 7) return 0;
  return platform::MakeRgb(index & 2 ? 255 : 0, index & 4 ? 255 : 0, index & 1 ? 255 : 0);
}

void TTextScreen::ClearScreen() {
  surface_->FillRect(0, 0, surface_->Width(), surface_->Height(), 0);
  for (std::string& row : rows_) row.assign(row.size(), ' ');
  ++revision_;
  col_ = 0;
  row_ = 0;
  PlaceCursor();
}

void TTextScreen::Locate(std::int32_t col, std::int32_t row) {
  col_ = col;
  row_ = row;
}

void TTextScreen::Print(std::string_view text) {
  if (text.empty()) {
    ++row_;
    col_ = 0;
  } else {
    DrawText(std::int64_t(col_) * kCellWidth + kLeftMargin, std::int64_t(row_) * kRowPitch, text);
    Remember(text);
    col_ = static_cast<std::int32_t>(col_ + static_cast<std::int64_t>(text.size()));
  }
  PlaceCursor();
}

// Opaque text: the box behind it is filled black first, so a space erases a
// cell. Only the cells that can be seen cost anything to draw; bytes left of
// the surface are scanned only to keep double-byte characters whole, and
// bytes right of it are not looked at.
void TTextScreen::DrawText(std::int64_t x, std::int64_t y, std::string_view text) {
  const int width = surface_->Width(), height = surface_->Height();
  if (y >= height || y + platform::kGlyphHeight <= 0 || x >= width) return;
  const std::int64_t right = std::min<std::int64_t>(x + std::int64_t(text.size()) * kCellWidth, width);
  const int top = static_cast<int>(y);
  surface_->FillRect(static_cast<int>(std::max<std::int64_t>(x, 0)), top, static_cast<int>(right),
                     top + platform::kGlyphHeight, 0);
  const platform::Rgb colour = ColorOf(color_);
  for (std::size_t i = 0; i < text.size() && x < width;) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    const bool pair = platform::IsLeadByte(lead) && i + 1 < text.size() &&
                      platform::IsTrailByte(static_cast<std::uint8_t>(text[i + 1]));
    const int cells = pair ? 2 : 1;
    if (x + cells * kCellWidth > 0) {
      const std::uint16_t* dots =
          pair ? platform::FullWidthGlyph(lead, static_cast<std::uint8_t>(text[i + 1]))
               : platform::HalfWidthGlyph(lead);
      if (dots) {
        surface_->DrawDots(static_cast<int>(x), top, dots, cells * kCellWidth, platform::kGlyphHeight,
                           colour);
      }
    }
    x += cells * kCellWidth;
    i += cells;
  }
}

// Only the columns and rows the surface shows: the text position may be far
// off it.
void TTextScreen::Remember(std::string_view text) {
  if (row_ < 0 || row_ >= std::int64_t(rows_.size())) return;
  std::string& row = rows_[std::size_t(row_)];
  const std::int64_t first = std::max<std::int64_t>(col_, 0);
  const std::int64_t end = std::min<std::int64_t>(std::int64_t(col_) + std::int64_t(text.size()), std::int64_t(row.size()));
  if (first >= end) return;
  for (std::int64_t c = first; c < end; ++c) row[std::size_t(c)] = text[std::size_t(c - col_)];
  ++revision_;
}

void TTextScreen::PlaceCursor() {
  if (!cursor_window_) return;
  // Far-off positions are held at a distance that is still off the window,
  // so the pixel arithmetic cannot overflow.
  static constexpr std::int64_t kFar = 1 << 24;
  const auto pixel = [](std::int64_t v) { return static_cast<int>(std::clamp(v, -kFar, kFar)); };
  cursor_window_->MoveCursor(pixel(std::int64_t(col_) * kCellWidth + kLeftMargin),
                             pixel(std::int64_t(row_) * kRowPitch));
}

void TTextScreen::ShowOk() {
  NewLine();
  Print(kOk);
  NewLine();
}
