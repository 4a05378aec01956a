// ComposeSharp: the client area at any size of 1x or more, each window pixel
// the light of the dots under it, weighted by how much of it each covers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/compose.h"
#include "platform/sharp_scale.h"
#include "platform/window_scaling.h"
#include "support/image_client.h"

namespace {

using platform::MakeRgb;
using platform::Rect;
using platform::Rgb;
using platform::SharpScale;
using platform::Size;

struct Screen : ImageClient {
  using ImageClient::ImageClient;
  std::vector<Rgb> Sharp(Size picture, Rect area) const {
    const SharpScale scale({layout.width, layout.height}, picture);
    std::vector<Rgb> out(std::size_t(area.x1 - area.x0) * (area.y1 - area.y0)), scratch;
    platform::ComposeSharp(View(), scale, area, out.data(), area.x1 - area.x0, scratch);
    return out;
  }
  std::vector<Rgb> Sharp(Size picture) const { return Sharp(picture, {0, 0, picture.width, picture.height}); }
};

int Red(Rgb c) { return int(c >> 16) & 0xFF; }


std::string SizeName(Size s) { return std::to_string(s.width) + " x " + std::to_string(s.height); }

// A white column one dot wide on black gives as much light across a window
// row as the dot is wide in window pixels, wherever the column falls on the
// pixel grid: a stroke neither dims nor thickens from one place to another.
TEST(ComposeSharp, ALineOneDotWideCarriesTheSameLightWhereverItFalls) {
  struct Case {
    int picture_width;  // of a client 64 dots wide
  } cases[] = {{64}, {65}, {96}, {117}, {128}, {168}, {169}, {200}, {255}};
  for (const Case& c : cases) {
    const double dot_width = c.picture_width / 64.0;
    for (int column = 0; column < 64; ++column) {
      Screen s(64, 2);
      s.image.FillRect(column, 0, column + 1, 2, MakeRgb(255, 255, 255));
      const std::vector<Rgb> row = s.Sharp({c.picture_width, 2}, {0, 0, c.picture_width, 1});
      double light = 0;
      for (Rgb p : row) light += LightOf(Red(p));
      // Each of the two pixels at the line's edges is rounded to a stored
      // value, half a step of light at most.
      EXPECT_NEAR(light, dot_width, 0.01) << "column " << column << " at " << c.picture_width << " / 64";
    }
  }
}

// Every channel of a window pixel lies between the lowest and the highest of
// the dots under it: a mix never makes a colour its dots have not.
TEST(ComposeSharp, AMixedPixelLiesBetweenItsDots) {
  Screen s(37, 23);
  for (int y = 0; y < 23; ++y) {
    for (int x = 0; x < 37; ++x) s.image.Pixels()[y * 37 + x] = MakeRgb((x * 97 + y * 31) % 256, (x * y * 13) % 256, (x + y) % 2 ? 255 : 0);
  }
  for (const Size picture : {Size{37, 23}, Size{50, 31}, Size{97, 61}, Size{100, 60}}) {
    const std::vector<Rgb> out = s.Sharp(picture);
    int outside = 0;
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        // The dots whose span meets the pixel's, worked out from the
        // geometry alone.
        int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
        for (int dy = 0; dy < 23; ++dy) {
          if (!(dy * picture.height < (y + 1) * 23 && (dy + 1) * picture.height > y * 23)) continue;
          for (int dx = 0; dx < 37; ++dx) {
            if (!(dx * picture.width < (x + 1) * 37 && (dx + 1) * picture.width > x * 37)) continue;
            for (int k = 0; k < 3; ++k) {
              const int v = int(s.image.Pixel(dx, dy) >> (16 - 8 * k)) & 0xFF;
              lo[k] = std::min(lo[k], v), hi[k] = std::max(hi[k], v);
            }
          }
        }
        for (int k = 0; k < 3; ++k) {
          const int v = int(out[std::size_t(y) * picture.width + x] >> (16 - 8 * k)) & 0xFF;
          outside += v < lo[k] || v > hi[k];
        }
      }
    }
    EXPECT_EQ(outside, 0) << SizeName(picture);
  }
}

// At a whole factor every window pixel lies within one dot: the picture is
// the block picture, byte for byte.
TEST(ComposeSharp, WholeFactorsAreTheBlockPictureExactly) {
  Screen s(44, 28);
  for (int y = 0; y < 28; ++y) {
    for (int x = 0; x < 44; ++x) s.image.Pixels()[y * 44 + x] = MakeRgb(x * 5, y * 9, (x * y) % 256);
  }
  for (int scale = 1; scale <= 5; ++scale) {
    const Size picture{44 * scale, 28 * scale};
    std::vector<Rgb> blocks(std::size_t(picture.width) * picture.height), scratch;
    platform::ComposeScaled(s.View(), scale, {0, 0, picture.width, picture.height}, blocks.data(), picture.width,
                            scratch);
    EXPECT_TRUE(s.Sharp(picture) == blocks) << scale << "x";
  }
}

// What a front end puts after a change: the picture composed again only
// where the change reaches (Placement::WindowRect of the changed dots), over
// what was there, must be the whole picture composed afresh; and a piece
// composed on its own is that part of the whole.
TEST(ComposeSharp, ADamagedRectangleCoversEveryPixelThatChanges) {
  struct Case {
    Rect changed;
  } cases[] = {{{10, 5, 11, 6}}, {{0, 0, 3, 2}}, {{36, 20, 40, 24}}, {{17, 0, 18, 24}}, {{5, 9, 29, 13}}};
  for (const Size picture : {Size{105, 63}, Size{96, 61}, Size{80, 48}, Size{41, 25}}) {
    for (const Case& c : cases) {
      Screen s(40, 24);
      for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 40; ++x) s.image.Pixels()[y * 40 + x] = (x + y) % 3 ? MakeRgb(0, 0, 255) : 0;
      }
      const std::vector<Rgb> before = s.Sharp(picture);
      s.image.FillRect(c.changed.x0, c.changed.y0, c.changed.x1, c.changed.y1, MakeRgb(255, 255, 0));
      const std::vector<Rgb> after = s.Sharp(picture);
      const Rect damaged = platform::PlacePicture({40, 24}, picture, picture).WindowRect(c.changed);
      std::vector<Rgb> patched = before;
      const std::vector<Rgb> piece = s.Sharp(picture, damaged);
      for (int y = damaged.y0; y < damaged.y1; ++y) {
        std::copy_n(piece.begin() + std::ptrdiff_t(y - damaged.y0) * (damaged.x1 - damaged.x0), damaged.x1 - damaged.x0,
                    patched.begin() + std::ptrdiff_t(y) * picture.width + damaged.x0);
      }
      EXPECT_TRUE(patched == after) << SizeName(picture) << ", dots (" << c.changed.x0 << ", " << c.changed.y0
                                    << ")-(" << c.changed.x1 << ", " << c.changed.y1 << ")";
      // Not a rectangle that is merely large: its edge pixels do change.
      const auto changed_at = [&](int x, int y) {
        return before[std::size_t(y) * picture.width + x] != after[std::size_t(y) * picture.width + x];
      };
      EXPECT_TRUE(changed_at(damaged.x0, damaged.y0) && changed_at(damaged.x1 - 1, damaged.y1 - 1))
          << SizeName(picture);
    }
  }
}

}  // namespace
