// The whole-number scale a window is shown at, by default and in full screen.
#include <gtest/gtest.h>

#include "platform/compose.h"

namespace {

TEST(DisplayScale, DefaultIsTheLargestWithinEightyPercentOfTheWorkArea) {
  const struct {
    int width, height, area_width, area_height, scale;
  } cases[] = {
      {640, 410, 1920, 1040, 2},  // 1280 x 820 fits 1536 x 832; 1920 would not
      {640, 410, 3840, 2120, 4},
      {640, 410, 1280, 984, 1},   // 1280 wide is more than 80%
      {640, 410, 800, 600, 1},    // exactly 80% across still fits
      {640, 410, 640, 410, 1},    // too small for any: still 1
      {640, 410, 0, 0, 1},
      {640, 410, 2400, 1025, 2},  // the height decides: 820 of 1025 is 80%
      {640, 410, 2400, 1024, 1},
      {376, 208, 1920, 1040, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.area_width << " x " << c.area_height);
    EXPECT_EQ(platform::DefaultScale(c.width, c.height, c.area_width, c.area_height), c.scale);
  }
}

TEST(DisplayScale, FullScreenIsTheLargestThatFits) {
  const struct {
    int width, height, screen_width, screen_height, scale;
  } cases[] = {
      {640, 410, 1920, 1080, 2},  // 1920 x 1230 would be too tall
      {640, 410, 1920, 1230, 3},
      {640, 410, 3840, 2160, 5},
      {640, 410, 1024, 768, 1},
      {640, 410, 320, 200, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen_width << " x " << c.screen_height);
    EXPECT_EQ(platform::FittingScale(c.width, c.height, c.screen_width, c.screen_height), c.scale);
  }
}

}  // namespace
