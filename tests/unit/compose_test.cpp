// ComposeWindow: what a window shows, as the SDL front end presents it in
// pieces (a blinking cursor is one 8 x 16 piece) and the tests read it whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/compose.h"
#include "platform/crt_look.h"

namespace {

using platform::MakeRgb;
using platform::Rect;
using platform::Rgb;
using platform::Surface;
using platform::WindowLayout;
using platform::WindowView;

constexpr Rgb kWhite = MakeRgb(255, 255, 255), kGrey = MakeRgb(128, 128, 128);

// A window shaped like the help window: a bevelled panel around an image
// inset by 2 pixels, every image pixel different, and a cursor block.
struct Window {
  Window() : image(40, 24), cursor(8, 16) {
    layout.width = 44, layout.height = 28;
    layout.image_x = layout.image_y = 2;
    layout.image_width = 40, layout.image_height = 24;
    layout.bevelled_panel = true;
    for (int y = 0; y < image.Height(); ++y) {
      for (int x = 0; x < image.Width(); ++x) image.Pixels()[y * image.Width() + x] = MakeRgb(x, y, 7);
    }
    cursor.FillRect(0, 0, 8, 16, kWhite);
  }
  WindowView View(bool cursor_visible) const { return {&layout, &image, &cursor, 36, 12, cursor_visible}; }
  std::vector<Rgb> Compose(const WindowView& view, Rect area) const {
    std::vector<Rgb> out(std::size_t(area.x1 - area.x0) * (area.y1 - area.y0));
    platform::ComposeWindow(view, area, out.data(), area.x1 - area.x0);
    return out;
  }
  std::vector<Rgb> Compose(bool cursor_visible, Rect area) const { return Compose(View(cursor_visible), area); }

  WindowLayout layout;
  Surface image, cursor;
};

TEST(ComposeWindow, WholeWindowShowsBevelsImageAndCursor) {
  const Window w;
  const Rect all{0, 0, 44, 28};
  const std::vector<Rgb> shown = w.Compose(true, all);
  const auto at = [&](int x, int y) { return shown[std::size_t(y) * 44 + x]; };
  struct Case {
    int x, y;
    Rgb expected;
    const char* what;
  } cases[] = {
      {0, 0, kWhite, "outer bevel, top-left"},
      {43, 27, kGrey, "outer bevel, bottom-right"},
      {1, 1, kGrey, "inner bevel, top-left"},
      {42, 26, kWhite, "inner bevel, bottom-right"},
      {2, 2, MakeRgb(0, 0, 7), "image's first pixel"},
      {37, 13, MakeRgb(35, 11, 7), "image just left of and above the cursor"},
      {38, 14, kWhite, "cursor's top-left, 2 + (36, 12)"},
      {41, 25, kWhite, "cursor's last pixel, at the image's bottom-right"},
  };
  for (const Case& c : cases) EXPECT_EQ(at(c.x, c.y), c.expected) << c.what;
  // The block, clipped to the image, covers exactly 4 x 12 pixels.
  int white = 0;
  for (int y = 2; y < 26; ++y) {
    for (int x = 2; x < 42; ++x) white += at(x, y) == kWhite;
  }
  EXPECT_EQ(white, 4 * 12);
  const std::vector<Rgb> hidden = w.Compose(false, all);
  EXPECT_EQ(hidden[14 * 44 + 38], MakeRgb(36, 12, 7)) << "image under the hidden cursor";
  EXPECT_EQ(hidden[25 * 44 + 41], MakeRgb(39, 23, 7)) << "image's last pixel";
}

// Each piece must come out as the same part of the whole, wherever it falls:
// inside the image, across its edges, over the bevels or the cursor.
TEST(ComposeWindow, PieceEqualsThatPartOfTheWhole) {
  const Window w;
  const Rect pieces[] = {{38, 14, 42, 26}, {0, 0, 44, 28}, {0, 0, 3, 28},  {1, 5, 43, 6},
                         {40, 0, 44, 28},  {5, 24, 30, 28}, {10, 10, 11, 11}};
  for (bool cursor : {false, true}) {
    const std::vector<Rgb> whole = w.Compose(cursor, {0, 0, 44, 28});
    for (const Rect& r : pieces) {
      const std::vector<Rgb> piece = w.Compose(cursor, r);
      const int width = r.x1 - r.x0;
      for (int y = r.y0; y < r.y1; ++y) {
        for (int x = r.x0; x < r.x1; ++x) {
          ASSERT_EQ(piece[std::size_t(y - r.y0) * width + (x - r.x0)], whole[std::size_t(y) * 44 + x])
              << "pixel (" << x << ", " << y << ") of piece (" << r.x0 << ", " << r.y0 << ")-(" << r.x1 << ", "
              << r.y1 << "), cursor " << cursor;
        }
      }
    }
  }
}

// At a whole-number scale every client pixel must become an N x N block of
// the same colour, whichever part of the scaled window is composed: the
// whole of it, or dirty rectangles whose edges cut through blocks.
TEST(ComposeScaled, EqualsTheComposedWindowEnlargedByNearestNeighbour) {
  const Window w;
  for (bool cursor : {false, true}) {
    const std::vector<Rgb> one = w.Compose(cursor, {0, 0, 44, 28});
    for (int scale : {2, 3}) {
      const Rect pieces[] = {
          {0, 0, 44 * scale, 28 * scale},                       // the whole window
          {1, 1, 2, 2},                                         // one pixel inside a block
          {3, 5, 17, 40},                                       // odd edges over the bevels and the image
          {38 * scale - 1, 14 * scale + 1, 42 * scale + 1, 26 * scale - 1},  // across the cursor block
          {43 * scale - 1, 0, 44 * scale, 28 * scale},          // the last column's edge
          {5, 27 * scale + 1, 44 * scale - 3, 28 * scale},      // part of the last row
      };
      std::vector<Rgb> scratch;
      for (const Rect& r : pieces) {
        const int width = r.x1 - r.x0;
        // Garbage first, so that a pixel left unwritten shows.
        std::vector<Rgb> piece(std::size_t(width) * (r.y1 - r.y0), MakeRgb(1, 2, 3));
        platform::ComposeScaled(w.View(cursor), scale, r, piece.data(), width, scratch);
        for (int y = r.y0; y < r.y1; ++y) {
          for (int x = r.x0; x < r.x1; ++x) {
            ASSERT_EQ(piece[std::size_t(y - r.y0) * width + (x - r.x0)], one[std::size_t(y / scale) * 44 + x / scale])
                << "scaled pixel (" << x << ", " << y << ") at " << scale << "x of piece (" << r.x0 << ", " << r.y0
                << ")-(" << r.x1 << ", " << r.y1 << "), cursor " << cursor;
          }
        }
      }
    }
  }
}

// An input method's composition lies over the image from the cursor's cell
// on, one glyph row high, and never over the frame around the image: cut at
// its right and bottom edges. Everywhere else the window is as without it.
TEST(ComposeWindow, CompositionIsClippedToTheImage) {
  const Window w;
  constexpr Rgb kInk = platform::CompositionOverlay::kInk, kPaper = platform::CompositionOverlay::kPaper;
  platform::CompositionOverlay composition;
  composition.Set("漢A", 0, 0);  // three columns: 24 x 16 dots
  const struct {
    int cursor_x, cursor_y;  // image pixels
    Rect shown;              // client pixels
  } cases[] = {
      {0, 0, {2, 2, 26, 18}},      // whole
      {20, 0, {22, 2, 42, 18}},    // cut at the right edge
      {36, 12, {38, 14, 42, 26}},  // and at the bottom
      {39, 8, {41, 10, 42, 26}},   // a single dot wide
  };
  const Rect all{0, 0, 44, 28};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.cursor_x) + "," + std::to_string(c.cursor_y));
    WindowView plain{&w.layout, &w.image, &w.cursor, c.cursor_x, c.cursor_y, false};
    WindowView composing = plain;
    composing.composition = &composition;
    const Rect r = platform::CompositionRect(composing);
    EXPECT_TRUE(r == c.shown)
        << r.x0 << "," << r.y0 << "-" << r.x1 << "," << r.y1;
    const std::vector<Rgb> without = w.Compose(plain, all), with = w.Compose(composing, all);
    for (int y = 0; y < 28; ++y) {
      for (int x = 0; x < 44; ++x) {
        const Rgb got = with[std::size_t(y) * 44 + x];
        const bool inside = x >= c.shown.x0 && x < c.shown.x1 && y >= c.shown.y0 && y < c.shown.y1;
        if (!inside) {
          ASSERT_EQ(got, without[std::size_t(y) * 44 + x]) << "outside, (" << x << ", " << y << ")";
        } else if (y == c.cursor_y + 2 + 15) {
          ASSERT_EQ(got, kInk) << "underline, (" << x << ", " << y << ")";
        } else {
          ASSERT_TRUE(got == kInk || got == kPaper) << "inside, (" << x << ", " << y << ")";
        }
      }
    }
  }
}

// With the monitor's glass a screen pixel depends on the client pixel beside
// its own: a piece must still come out as that part of the whole, however
// its edges cut the blocks, at the window's edges too. Some image pixels are
// dark here, so that lit ones have somewhere to bleed.
TEST(ComposeCrt, PieceEqualsThatPartOfTheWhole) {
  Window w;
  for (int y = 0; y < w.image.Height(); ++y) {
    for (int x = 0; x < w.image.Width(); ++x) {
      if ((x * 7 + y * 3) % 5 < 2) w.image.Pixels()[y * w.image.Width() + x] = 0;
    }
  }
  for (bool cursor : {false, true}) {
    for (int scale : {2, 3, 4, 6}) {
      const int width = 44 * scale, height = 28 * scale;
      std::vector<Rgb> whole(std::size_t(width) * height), scratch;
      platform::ComposeScaled(w.View(cursor), scale, {0, 0, width, height}, whole.data(), width, scratch,
                              platform::Look::kCrt);
      const int s = scale;
      const Rect pieces[] = {
          {1, 1, 2, 2},                                // one pixel inside a block
          {0, 0, 1, height},                           // the left edge
          {width - 1, 0, width, height},               // the right edge
          {3 * s, 0, 3 * s + 1, 5},                    // a block's first column alone
          {3 * s - 1, 2, 3 * s, 9},                    // a block's last column alone
          {3, 5, 17, 40},                              // odd edges over the bevels and the image
          {5 * s + 1, 7 * s - 1, 9 * s - 1, 9 * s + 1},  // cut blocks on every side
          {38 * s - 1, 14 * s + 1, 42 * s + 1, 26 * s - 1},  // across the cursor block
          {5, height - 1, width - 3, height},          // part of the last row
      };
      for (const Rect& r : pieces) {
        const int piece_width = r.x1 - r.x0;
        std::vector<Rgb> piece(std::size_t(piece_width) * (r.y1 - r.y0), MakeRgb(1, 2, 3));
        platform::ComposeScaled(w.View(cursor), scale, r, piece.data(), piece_width, scratch, platform::Look::kCrt);
        for (int y = r.y0; y < r.y1; ++y) {
          for (int x = r.x0; x < r.x1; ++x) {
            ASSERT_EQ(piece[std::size_t(y - r.y0) * piece_width + (x - r.x0)], whole[std::size_t(y) * width + x])
                << "pixel (" << x << ", " << y << ") at " << scale << "x of piece (" << r.x0 << ", " << r.y0
                << ")-(" << r.x1 << ", " << r.y1 << "), cursor " << cursor;
          }
        }
      }
    }
  }
}

// The look on one row of dots: dark, red, dark, green, green, dark, with a
// dark row below. Lit blocks keep their colour above the scanline and have
// half of it on it; a dark block's outermost column takes a quarter of a lit
// neighbour's colour (an eighth on the scanline), never a mix of two; the
// window's edges give no light.
TEST(ComposeCrt, ScanlinesDarkenTheBlocksAndLitDotsBleedIntoDarkNeighbours) {
  constexpr Rgb kRed = MakeRgb(255, 0, 0), kGreen = MakeRgb(0, 255, 0);
  constexpr Rgb kHalfRed = MakeRgb(127, 0, 0), kQuarterRed = MakeRgb(63, 0, 0), kEighthRed = MakeRgb(31, 0, 0);
  constexpr Rgb kQuarterGreen = MakeRgb(0, 63, 0);
  WindowLayout layout;
  layout.width = layout.image_width = 6;
  layout.height = layout.image_height = 2;
  Surface image(6, 2), cursor(8, 16);
  image.FillRect(1, 0, 2, 1, kRed);
  image.FillRect(3, 0, 5, 1, kGreen);
  const platform::WindowView view{&layout, &image, &cursor, 0, 0, false};
  struct Case {
    int scale, x, y;
    Rgb expected;
    const char* what;
  } cases[] = {
      {2, 0, 0, 0, "left of the first dark dot: the window's edge"},
      {2, 1, 0, kQuarterRed, "first dark dot, beside red"},
      {2, 2, 0, kRed, "red"},
      {2, 2, 1, kHalfRed, "red's scanline"},
      {2, 4, 0, kQuarterRed, "dark between red and green: red's side"},
      {2, 5, 0, kQuarterGreen, "dark between red and green: green's side"},
      {2, 4, 1, kEighthRed, "bleed on the scanline"},
      {2, 11, 0, 0, "right of the last dark dot: the window's edge"},
      {2, 0, 2, 0, "the dark row below"},
      {3, 2, 0, kQuarterRed, "3x: the first dark dot's last column"},
      {3, 1, 0, 0, "3x: the middle of a dark dot"},
      {3, 5, 1, kRed, "3x: red above the scanline"},
      {3, 5, 2, kHalfRed, "3x: red's scanline"},
      {3, 7, 0, 0, "3x: the middle of the dark dot between"},
      {3, 9, 0, kGreen, "3x: green"},
      {3, 15, 0, kQuarterGreen, "3x: the last dark dot's first column"},
      {6, 9, 3, kRed, "6x: red's fourth row is lit"},
      {6, 9, 4, kHalfRed, "6x: red's fifth row is scanline"},
      {6, 5, 5, kEighthRed, "6x: bleed on the scanline's second row"},
  };
  for (const Case& c : cases) {
    std::vector<Rgb> out(std::size_t(6 * c.scale) * 2 * c.scale), scratch;
    platform::ComposeScaled(view, c.scale, {0, 0, 6 * c.scale, 2 * c.scale}, out.data(), 6 * c.scale, scratch,
                            platform::Look::kCrt);
    EXPECT_EQ(out[std::size_t(c.y) * 6 * c.scale + c.x], c.expected)
        << c.what << " (" << c.x << ", " << c.y << ") at " << c.scale << "x";
  }
}

TEST(ComposeCrt, ScanlinesAreAThirdOfTheBlockAndAtLeastOneRow) {
  const int rows[] = {1, 1, 1, 1, 2, 2, 2};
  for (int scale = 2; scale <= 8; ++scale) EXPECT_EQ(platform::CrtScanlineRows(scale), rows[scale - 2]) << scale;
}

TEST(ScaleRect, DownCoversEveryClientPixelTouched) {
  struct Case {
    Rect r;
    int scale;
    Rect down;
  } cases[] = {
      {{0, 0, 1, 1}, 2, {0, 0, 1, 1}},
      {{3, 5, 17, 40}, 3, {1, 1, 6, 14}},
      {{2, 4, 6, 8}, 2, {1, 2, 3, 4}},
      {{7, 7, 8, 8}, 4, {1, 1, 2, 2}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(platform::ScaleDown(c.r, c.scale) == c.down)
        << "ScaleDown of (" << c.r.x0 << ", " << c.r.y0 << ")-(" << c.r.x1 << ", " << c.r.y1 << ") at " << c.scale;
  }
}

}  // namespace
