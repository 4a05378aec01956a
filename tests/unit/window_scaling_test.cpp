// The arithmetic every desktop front end shares for scaled windows: the
// default scale for a display, where the scaled client area lies in a window
// of any size, the client pixel under the pointer, and keeping a window on
// the display.
#include "platform/window_scaling.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using platform::Placement;
using platform::Point;
using platform::Rect;
using platform::Size;

constexpr Size kMain{640, 410}, kHelp{376, 208};

std::string Str(Rect r) {
  std::ostringstream out;
  out << "(" << r.x0 << ", " << r.y0 << ")-(" << r.x1 << ", " << r.y1 << ")";
  return out.str();
}

TEST(WindowScaling, DefaultScaleKeepsTheWindowWithin80PercentOfTheDisplay) {
  struct Case {
    Size usable;
    int scale;
  } cases[] = {
      {{1280, 1024}, 1}, {{1920, 1080}, 2}, {{3840, 2160}, 4}, {{2560, 1440}, 2}, {{320, 200}, 1},
      {{1600, 1025}, 2},  // 1280 x 820 is exactly 80% of both
      {{1600, 1024}, 1},  // 820 is just over 80% of 1024
      {{7680, 4320}, 8},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::DefaultScale(kMain, c.usable), c.scale) << c.usable.width << " x " << c.usable.height;
  }
}

TEST(WindowScaling, LargestFittingScaleFillsAsMuchAsFitsWhole) {
  struct Case {
    Size area;
    int scale;
  } cases[] = {{{1280, 1024}, 2}, {{1920, 1080}, 2}, {{3840, 2160}, 5}, {{1279, 1024}, 1}, {{320, 200}, 1},
               {{1280, 820}, 2}, {{1280, 819}, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(platform::LargestFittingScale(kMain, c.area), c.scale) << c.area.width << " x " << c.area.height;
  }
}

TEST(WindowScaling, PlacementCentresInALargerWindowAndCutsOffInASmallerOne) {
  struct Case {
    Size window;
    int scale;
    Point at;
    Rect shown;  // the window pixels that show the client area
  } cases[] = {
      {{640, 410}, 1, {0, 0}, {0, 0, 640, 410}},
      {{1280, 820}, 2, {0, 0}, {0, 0, 1280, 820}},
      {{1920, 1080}, 2, {320, 130}, {320, 130, 1600, 950}},
      {{2000, 1500}, 1, {680, 545}, {680, 545, 1320, 955}},
      {{100, 60}, 1, {0, 0}, {0, 0, 100, 60}},
      {{100, 1000}, 2, {0, 90}, {0, 90, 100, 910}},  // narrower but taller: cut off across, centred down
      {{641, 411}, 1, {0, 0}, {0, 0, 640, 410}},     // an odd pixel more: it goes right and below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.window.width) + " x " + std::to_string(c.window.height) + " at " +
                 std::to_string(c.scale) + "x");
    const Placement p = platform::PlaceClient(kMain, c.scale, c.window);
    EXPECT_EQ((Point{p.x, p.y}), c.at);
    const Rect shown = p.WindowRect({0, 0, kMain.width, kMain.height});
    EXPECT_TRUE(shown == c.shown) << Str(shown);
  }
}

TEST(WindowScaling, WindowRectOfAClientRectIsScaledShiftedAndClipped) {
  struct Case {
    Size window;
    int scale;
    Rect client, window_rect;
  } cases[] = {
      {{640, 410}, 1, {476, 288, 484, 304}, {476, 288, 484, 304}},
      {{2560, 1640}, 4, {476, 288, 484, 304}, {1904, 1152, 1936, 1216}},
      {{1920, 1080}, 2, {0, 0, 1, 1}, {320, 130, 322, 132}},
      {{100, 60}, 1, {90, 50, 200, 300}, {90, 50, 100, 60}},  // cut off by a small window
      {{100, 60}, 1, {476, 288, 484, 304}, {0, 0, 0, 0}},     // wholly out of it
  };
  for (const Case& c : cases) {
    const Rect r = platform::PlaceClient(kMain, c.scale, c.window).WindowRect(c.client);
    if (c.window_rect.Empty()) {
      EXPECT_TRUE(r.Empty()) << Str(c.client) << " gave " << Str(r);
    } else {
      EXPECT_TRUE(r == c.window_rect) << Str(c.client) << " gave " << Str(r);
    }
  }
}

// The pointer over the help window at 2x and 3x, in window pixels: every
// window pixel of a client pixel's block maps back to it, and the pixels
// just around the client area map outside it.
TEST(WindowScaling, WindowPixelsMapBackToTheClientPixelUnderThem) {
  struct Case {
    Size window;
    int scale;
    Point window_pixel, client_pixel;
  } cases[] = {
      {{752, 416}, 2, {0, 0}, {0, 0}},       {{752, 416}, 2, {1, 1}, {0, 0}},
      {{752, 416}, 2, {2, 3}, {1, 1}},       {{752, 416}, 2, {751, 415}, {375, 207}},
      {{752, 416}, 2, {752, 416}, {376, 208}}, {{1128, 624}, 3, {2, 2}, {0, 0}},
      {{1128, 624}, 3, {3, 5}, {1, 1}},      {{1128, 624}, 3, {1127, 623}, {375, 207}},
      {{1128, 624}, 3, {-1, -3}, {-1, -1}},  {{1128, 624}, 3, {-4, 0}, {-2, 0}},
      // Centred in a larger window: the margin lies outside the client area.
      {{800, 420}, 2, {24, 2}, {0, 0}},      {{800, 420}, 2, {23, 1}, {-1, -1}},
      {{800, 420}, 2, {775, 417}, {375, 207}}, {{800, 420}, 2, {776, 418}, {376, 208}},
  };
  for (const Case& c : cases) {
    const Point p = platform::PlaceClient(kHelp, c.scale, c.window).ClientPixelAt(c.window_pixel.x, c.window_pixel.y);
    EXPECT_EQ(p, c.client_pixel) << "window pixel (" << c.window_pixel.x << ", " << c.window_pixel.y << ") at "
                                 << c.scale << "x gave (" << p.x << ", " << p.y << ")";
  }
}

// Full screen at any factor: the picture keeps the client's shape, the side
// that limits it filling the area exactly.
TEST(WindowScaling, LargestFittingShapeFillsOneSideAndKeepsTheShape) {
  struct Case {
    Size area, picture;
  } cases[] = {
      {{1920, 1080}, {1685, 1080}},  // height limits: 1080 * 640 / 410 = 1685.8
      {{1170, 2532}, {1170, 749}},   // width limits: 1170 * 410 / 640 = 749.5
      {{1280, 1024}, {1280, 820}},   // a whole factor
      {{3840, 2160}, {3371, 2160}},
      {{640, 410}, {640, 410}},
      {{600, 300}, {640, 410}},  // never below 1x
      // A page's monitor sized to the picture: fitted again, the same.
      {{1685, 1080}, {1685, 1080}},
      {{1170, 749}, {1170, 749}},
  };
  for (const Case& c : cases) {
    const Size p = platform::LargestFittingShape(kMain, c.area);
    EXPECT_EQ(p, c.picture) << c.area.width << " x " << c.area.height << " gave " << p.width << " x " << p.height;
  }
  // Every area, fitted twice, gives what it gave once.
  int changed = 0;
  for (int w = 640; w < 2000; w += 7) {
    for (int h = 410; h < 1300; h += 5) {
      const Size once = platform::LargestFittingShape(kMain, {w, h});
      changed += platform::LargestFittingShape(kMain, once) != once;
    }
  }
  EXPECT_EQ(changed, 0);
}

// At a factor that is no whole number, a dot's rectangle takes every window
// pixel any part of it covers, and the pointer finds the dot under it.
TEST(WindowScaling, WindowRectAndClientPixelAgreeAtAnyFactor) {
  struct Case {
    Size window, picture;
    Rect client, window_rect;
  } cases[] = {
      // 1685 / 640 = 2.63: dot 1 spans 2.63 to 5.27 across, 2.63 to 5.27 down.
      {{1920, 1080}, {1685, 1080}, {1, 1, 2, 2}, {117 + 2, 2, 117 + 6, 6}},
      {{1920, 1080}, {1685, 1080}, {0, 0, 640, 410}, {117, 0, 117 + 1685, 1080}},
      {{1170, 749}, {1170, 749}, {476, 288, 484, 304}, {870, 526, 885, 556}},
  };
  for (const Case& c : cases) {
    const Placement p = platform::PlacePicture(kMain, c.picture, c.window);
    const Rect r = p.WindowRect(c.client);
    EXPECT_TRUE(r == c.window_rect) << Str(c.client) << " gave " << Str(r);
  }
  // Every window pixel of the picture lies within its own dot's rectangle,
  // and the dot's whole pixels (those no other dot shares) map back to it.
  for (const Size picture : {Size{1685, 1080}, Size{1170, 749}, Size{1283, 823}}) {
    const Placement p = platform::PlacePicture(kMain, picture, {picture.width + 10, picture.height + 7});
    int wrong = 0;
    for (int y = p.y - 1; y <= p.y + picture.height; ++y) {
      for (int x = p.x - 1; x <= p.x + picture.width; ++x) {
        const Point dot = p.ClientPixelAt(x, y);
        const bool inside = x >= p.x && y >= p.y && x < p.x + picture.width && y < p.y + picture.height;
        const bool on_client = dot.x >= 0 && dot.y >= 0 && dot.x < kMain.width && dot.y < kMain.height;
        if (inside != on_client) ++wrong;
        if (!on_client) continue;
        const Rect r = p.WindowRect({dot.x, dot.y, dot.x + 1, dot.y + 1});
        if (x < r.x0 || x >= r.x1 || y < r.y0 || y >= r.y1) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0) << picture.width << " x " << picture.height;
  }
}

// The same arithmetic at a whole scale is the blocks' exactly.
TEST(WindowScaling, PlacePictureAtAWholeScaleIsPlaceClient) {
  for (int scale = 1; scale <= 4; ++scale) {
    const Size window{2000, 1500};
    const Placement whole = platform::PlaceClient(kMain, scale, window);
    const Placement any = platform::PlacePicture(kMain, {640 * scale, 410 * scale}, window);
    EXPECT_TRUE(any.Whole());
    EXPECT_EQ(any.scale, scale);
    EXPECT_EQ((Point{any.x, any.y}), (Point{whole.x, whole.y}));
    for (const Rect r : {Rect{0, 0, 1, 1}, Rect{476, 288, 484, 304}, Rect{-3, -2, 700, 500}}) {
      EXPECT_TRUE(any.WindowRect(r) == whole.WindowRect(r)) << Str(r) << " at " << scale << "x";
    }
    for (const Point at : {Point{0, 0}, Point{whole.x - 1, whole.y}, Point{1999, 1499}, Point{777, 555}}) {
      EXPECT_EQ(any.ClientPixelAt(at.x, at.y), whole.ClientPixelAt(at.x, at.y));
    }
  }
  EXPECT_FALSE(platform::PlacePicture(kMain, {1685, 1080}, {1920, 1080}).Whole());
}

TEST(WindowScaling, KeepOnAreaKeepsTheTopLeftCornerOnTheUsableArea) {
  struct Case {
    Point wanted;
    Size size;
    Rect usable;
    Point placed;
  } cases[] = {
      {{320, 307}, {640, 410}, {0, 0, 1280, 1024}, {320, 307}},   // fits: left alone
      {{-160, -105}, {640, 410}, {0, 0, 320, 200}, {0, 0}},        // larger than the screen
      {{-10, 900}, {640, 410}, {0, 0, 1280, 1024}, {0, 614}},      // over two edges
      {{1000, 30}, {640, 410}, {0, 24, 1280, 1024}, {640, 30}},    // over the right edge
      {{320, 10}, {640, 410}, {0, 24, 1280, 1024}, {320, 24}},     // under a panel at the top
      {{-300, -300}, {1280, 820}, {64, 24, 1024, 768}, {64, 24}},  // larger, with panels
      {{1500, 100}, {640, 410}, {1280, 0, 2560, 1024}, {1500, 100}},  // on a second display
  };
  for (const Case& c : cases) {
    const Point p = platform::KeepOnArea(c.wanted, c.size, c.usable);
    EXPECT_EQ(p, c.placed) << "wanted (" << c.wanted.x << ", " << c.wanted.y << ") on " << Str(c.usable)
                           << " gave (" << p.x << ", " << p.y << ")";
  }
}

// A display smaller than the picture at 1x shrinks it whole: the factor is
// the largest that fits, and the display measured in shrunken pixels holds
// the picture on the limiting side exactly and reaches nowhere past the
// display on either.
TEST(WindowScaling, ShrinkToFitShowsAllOfAPictureTooLargeForTheDisplay) {
  struct Case {
    Size display;
    double factor;
    Size area;
  } cases[] = {
      {{1280, 1024}, 1.0, {1280, 1024}},  // fits: nothing shrinks
      {{640, 410}, 1.0, {640, 410}},      // fits exactly
      {{300, 200}, 300.0 / 640, {640, 426}},   // a small browser window
      {{320, 410}, 0.5, {640, 820}},
      {{639, 410}, 639.0 / 640, {640, 410}},
      {{1170, 300}, 300.0 / 410, {1599, 410}},  // a phone's keyboard leaves little height
      {{0, 600}, 1.0, {0, 600}},                // no width: nothing to fit into
  };
  for (const Case& c : cases) {
    const platform::Shrink s = platform::ShrinkToFit(kMain, c.display);
    const std::string name = std::to_string(c.display.width) + " x " + std::to_string(c.display.height);
    EXPECT_DOUBLE_EQ(s.factor, c.factor) << name;
    EXPECT_EQ(s.area.width, c.area.width) << name;
    EXPECT_EQ(s.area.height, c.area.height) << name;
    EXPECT_LE(s.area.width * s.factor, c.display.width + 1e-6) << name;
    EXPECT_LE(s.area.height * s.factor, c.display.height + 1e-6) << name;
  }
}

}  // namespace
