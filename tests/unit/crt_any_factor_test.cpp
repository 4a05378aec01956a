// The monitor's glass from 4x up, drawn at the picture's own factor
// (ComposeCrtSharp): each dot row's scanline and each dark dot's bleed give
// the same light wherever they fall on the pixel grid, so nothing beats; and
// the desk shows it so in full screen, its golden picture at 4.39x.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/compose.h"
#include "platform/crt_look.h"
#include "support/golden.h"
#include "support/image_client.h"
#include "support/program.h"

namespace {

using platform::CrtScale;
using platform::MakeRgb;
using platform::Rect;
using platform::Rgb;
using platform::Size;
using platform::Surface;

struct Screen : ImageClient {
  using ImageClient::ImageClient;
  // The glass's picture at `picture`, composed whole.
  Surface Glass(Size picture) const {
    const CrtScale scale({layout.width, layout.height}, picture);
    Surface out(picture.width, picture.height);
    std::vector<Rgb> scratch;
    platform::ComposeCrtSharp(View(), scale, {0, 0, picture.width, picture.height}, out.Pixels(), picture.width,
                              scratch);
    return out;
  }
};

// The light of a pixel's red, as a monitor gives it.
double LightOf(Rgb c) { return ::LightOf(int(c >> 16 & 0xFF)); }

// What the glass makes of white: half on a scanline, a quarter beside it.
const double kScanlineLight = LightOf(MakeRgb(127, 127, 127));
const double kBleedLight = LightOf(MakeRgb(63, 63, 63));

// Each of the few window pixels at a span's edge is rounded to a stored
// value: half a step of light at most, a step being under 0.009.
constexpr double kRounding = 0.02;

// Down: a white dot row gives a column of window pixels the light of two
// thirds of its height lit and one third of scanline, at half the light,
// wherever it falls: every dot row is darkened alike, at any offset from the
// pixel grid, so the scanlines cannot beat against it.
TEST(CrtAnyFactor, EveryDotRowGivesTheSameLightWhereverItFalls) {
  const int rows = 16;
  for (const int height : {64, 65, 67, 70, 71, 75, 77, 80, 83, 88, 95}) {
    const double dot_height = double(height) / rows;
    for (int row = 0; row < rows; ++row) {
      Screen s(8, rows);
      s.image.FillRect(0, row, 8, row + 1, MakeRgb(255, 255, 255));
      const Surface glass = s.Glass({32, height});
      double light = 0;
      for (int y = 0; y < height; ++y) light += LightOf(glass.Pixel(5, y));
      EXPECT_NEAR(light, dot_height * (2.0 / 3.0 + kScanlineLight / 3.0), kRounding)
          << "row " << row << " at " << height << " / " << rows;
    }
  }
}

// Across: a white dot column gives a lit window row its width in light and
// a window pixel of bleed, a quarter, on each side, wherever it falls.
TEST(CrtAnyFactor, EveryDotsBleedIsOneWindowPixelWhereverItFalls) {
  const int columns = 16;
  for (const int width : {64, 65, 66, 69, 71, 74, 77, 80, 85, 90, 97}) {
    const double dot_width = double(width) / columns;
    // Not the first or last column: there a neighbour is missing.
    for (int column = 1; column < columns - 1; ++column) {
      Screen s(columns, 8);
      s.image.FillRect(column, 0, column + 1, 8, MakeRgb(255, 255, 255));
      // Window row 0 lies within dot row 0's lit part at 4x down.
      const Surface glass = s.Glass({width, 32});
      double light = 0;
      for (int x = 0; x < width; ++x) light += LightOf(glass.Pixel(x, 0));
      EXPECT_NEAR(light, dot_width + 2 * kBleedLight, kRounding)
          << "column " << column << " at " << width << " / " << columns;
    }
  }
}

// The colours it makes are a dot's colour at one of the glass's
// brightnesses, or a mix of two neighbouring ones: on a white dot's row no
// window pixel is brighter than the dot, and none beside the bleed is lit.
TEST(CrtAnyFactor, NothingLightsBeyondTheBleed) {
  Screen s(16, 8);
  s.image.FillRect(7, 3, 8, 4, MakeRgb(255, 255, 0));
  const Size picture{71, 37};
  const Surface glass = s.Glass(picture);
  const platform::Placement place = platform::PlacePicture({16, 8}, picture, picture);
  // The dot's pixels and one window pixel either side, which the bleed
  // reaches.
  const Rect reach = platform::WidenByBleed(place.WindowRect({7, 3, 8, 4}), {0, 0, picture.width, picture.height});
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const Rgb c = glass.Pixel(x, y);
      const bool inside = x >= reach.x0 && x < reach.x1 && y >= reach.y0 && y < reach.y1;
      if (!inside) {
        ASSERT_EQ(c, 0u) << "(" << x << ", " << y << ") beyond the bleed";
        continue;
      }
      // No blue, and red and green alike: yellow, dimmed.
      ASSERT_EQ(c & 0xFF, 0u) << "(" << x << ", " << y << ")";
      ASSERT_EQ(c >> 16 & 0xFF, c >> 8 & 0xFF) << "(" << x << ", " << y << ")";
    }
  }
}

platform::DisplayOptions Glass() {
  platform::DisplayOptions display;
  display.crt = true;
  return display;
}

// Full screen on 2880 x 1800 under the glass: 2809 x 1800, 4.39x, the board
// as its golden picture, and what was put piece by piece on the way (typed
// text, the cursor's blink, the board, a move) the whole window composed
// afresh: the bleed's reach is in every piece.
TEST(CrtAnyFactor, FullScreenAt439xMatchesItsGoldenAndJoinsWithoutASeam) {
  test_support::Program p(Glass());
  p.platform.screen = {0, 0, 2880, 1800};
  p.platform.FullScreenKey();
  p.platform.Pump();
  const auto seamless = [&](const char* what) {
    SCOPED_TRACE(what);
    const Surface& put = p.platform.PutPixels(p.MainWindow());
    const Surface fresh = p.platform.WindowPixels(p.MainWindow());
    ASSERT_EQ(put.Width(), fresh.Width());
    ASSERT_EQ(put.Height(), fresh.Height());
    long differing = 0;
    for (int i = 0; i < put.Width() * put.Height(); ++i) differing += put.Pixels()[i] != fresh.Pixels()[i];
    EXPECT_EQ(differing, 0);
  };
  const platform::Placement place = p.MainWindow().Picture();
  EXPECT_EQ(place.picture, (Size{2809, 1800}));
  EXPECT_FALSE(place.Whole());
  p.Type(" ");
  p.platform.Advance(1000);
  p.platform.Pump();
  seamless("the cursor on at the prompt");
  p.Type("RUN");
  seamless("typed");
  p.Type("\rx");
  seamless("the board");
  p.Type("1\r");
  seamless("a move");
  Surface picture(place.picture.width, place.picture.height);
  const Surface& put = p.platform.PutPixels(p.MainWindow());
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      picture.Pixels()[std::size_t(y) * picture.Width() + x] = put.Pixel(place.x + x, place.y + y);
    }
  }
  EXPECT_TRUE(test_support::MatchesGolden(picture, "board-crt-2809x1800"));
}

}  // namespace
