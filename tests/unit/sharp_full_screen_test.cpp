// Full screen, and a main window resized from outside, at a factor that is
// no whole number, through the in-memory front end: the picture as put on
// the screen, the help window at the same factor and its clicks, the text
// cursor, and when whole scales are kept instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "help/help_form.h"
#include "support/capabilities.h"
#include "support/golden.h"
#include "support/program.h"

namespace {

using platform::DeskWindow;
using platform::HeadlessPlatform;
using platform::Rect;
using platform::Size;
using platform::Surface;
using test_support::Program;

std::string Describe(Rect r) {
  return std::to_string(r.x0) + "," + std::to_string(r.y0) + " " + std::to_string(r.x1 - r.x0) + "x" +
         std::to_string(r.y1 - r.y0);
}

// A program in full screen on a display of `screen` pixels.
struct FullScreen {
  explicit FullScreen(Size screen, platform::DisplayOptions display = {}) : p(display) {
    p.platform.screen = {0, 0, screen.width, screen.height};
    p.platform.FullScreenKey();
    p.platform.Pump();
  }
  Program p;
};

// A program whose main window a window manager (or xdotool) resized to
// `window` pixels, at (0, 0) of the in-memory display (1280 x 1024).
struct Resized {
  explicit Resized(Size window, platform::DisplayOptions display = {}) : p(display) {
    p.platform.Placed(p.MainWindow(), {0, 0, window.width, window.height});
    p.platform.Pump();
  }
  Program p;
};

// The picture's part of what was put on the window, piece by piece.
Surface PutPicture(const Program& p) {
  const DeskWindow& main = *p.platform.Main();
  const platform::Placement place = main.Picture();
  const Surface& put = p.platform.PutPixels(main);
  Surface picture(place.picture.width, place.picture.height);
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      picture.Pixels()[std::size_t(y) * picture.Width() + x] = put.Pixel(place.x + x, place.y + y);
    }
  }
  return picture;
}

// The board after a move on the screens the page and the desktop programs
// are tested on: 1920 x 1080 (2.63x), a phone upright (1170 device pixels
// wide: 1.83x) and turned (1170 high: 2.85x), the turned phone with its
// on-screen keyboard up (480 left: 1.17x), and 1366 x 768 (1.87x). What was
// put piece by piece, after the game's redraws, is the whole window
// composed afresh.
TEST(SharpFullScreen, TheBoardMatchesItsGoldensOnEachScreen) {
  struct Case {
    Size screen, picture;
  } cases[] = {{{1920, 1080}, {1685, 1080}}, {{1170, 800}, {1170, 749}}, {{2532, 1170}, {1826, 1170}},
               {{2532, 480}, {749, 480}},    {{1366, 768}, {1198, 768}}};
  for (const Case& c : cases) {
    const std::string name = "board-sharp-" + std::to_string(c.picture.width) + "x" + std::to_string(c.picture.height);
    SCOPED_TRACE(name);
    FullScreen f(c.screen);
    f.p.Type(" RUN\rx");
    f.p.Type("1\r");
    const platform::Placement place = f.p.MainWindow().Picture();
    EXPECT_FALSE(place.Whole());
    EXPECT_EQ(place.picture, c.picture);
    const Surface put = f.p.platform.PutPixels(f.p.MainWindow());
    const Surface fresh = f.p.platform.WindowPixels(f.p.MainWindow());
    ASSERT_EQ(put.Width(), fresh.Width());
    ASSERT_EQ(put.Height(), fresh.Height());
    long differing = 0;
    for (int i = 0; i < put.Width() * put.Height(); ++i) differing += put.Pixels()[i] != fresh.Pixels()[i];
    EXPECT_EQ(differing, 0);
    EXPECT_TRUE(test_support::MatchesGolden(PutPicture(f.p), name));
  }
}

// The title at 2.63x, as the page too must show it (tests/web/sharp_test.mjs).
TEST(SharpFullScreen, TheTitleMatchesItsGolden) {
  if (!test_support::kCp932) GTEST_SKIP() << "no code page 932 in this host's codec";
  FullScreen f({1920, 1080});
  EXPECT_TRUE(test_support::MatchesGolden(PutPicture(f.p), "title-sharp-1685x1080"));
}

// Which scaling full screen takes on 1920 x 1080: sharp by default, whole
// scales when asked for, with a scale given, or under the glass below 4x;
// under the glass from 4x up (2880 x 1800: 4.39x), sharp.
TEST(SharpFullScreen, WholeScalesWhereAskedForOrUnderTheGlass) {
  struct Case {
    const char* what;
    platform::DisplayOptions display;
    Size picture;
    Size screen = {1920, 1080};
  } cases[] = {
      {"by default", {}, {1685, 1080}},
      {"--scaling=integer", {.scaling = platform::Scaling::kInteger}, {1280, 820}},
      {"--scale=1", {.scale = 1}, {1280, 820}},
      {"--crt", {.crt = true}, {1280, 820}},
      {"--crt at 4.39x", {.crt = true}, {2809, 1800}, {2880, 1800}},
      {"--crt at 4.39x with --scaling=integer", {.crt = true, .scaling = platform::Scaling::kInteger},
       {2560, 1640}, {2880, 1800}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FullScreen f(c.screen, c.display);
    EXPECT_EQ(f.p.MainWindow().Picture().picture, c.picture);
  }
  // F2 switches between the two, the whole window drawn again each time.
  FullScreen f({1920, 1080});
  f.p.platform.CrtKey();
  f.p.platform.Pump();
  EXPECT_EQ(f.p.MainWindow().Picture().picture, (Size{1280, 820}));
  f.p.platform.CrtKey();
  f.p.platform.Pump();
  EXPECT_EQ(f.p.MainWindow().Picture().picture, (Size{1685, 1080}));
  const Surface put = f.p.platform.PutPixels(f.p.MainWindow());
  const Surface fresh = f.p.platform.WindowPixels(f.p.MainWindow());
  EXPECT_TRUE(std::equal(put.Pixels(), put.Pixels() + put.Width() * put.Height(), fresh.Pixels()));
}

// Which picture a main window resized from outside shows: the largest of
// its shape that fits, centred on black, scaled sharply; a whole scale where
// it is one, where whole scales are asked for, or under the glass below 4x;
// the scale asked for with --scale=N; cut off at 1x where the window is
// smaller than that.
TEST(SharpResizedWindow, ShowsTheLargestPictureThatFits) {
  struct Case {
    const char* what;
    platform::DisplayOptions display;
    Size window, picture;
    platform::Point at;
  } cases[] = {
      {"by default", {}, {1500, 1000}, {1500, 960}, {0, 20}},
      {"by default, to a whole scale", {}, {1280, 820}, {1280, 820}, {0, 0}},
      {"by default, back to its size", {}, {640, 410}, {640, 410}, {0, 0}},
      {"by default, smaller", {}, {500, 300}, {640, 410}, {0, 0}},
      {"by default, taller", {}, {700, 1000}, {700, 448}, {0, 276}},
      {"--scaling=integer", {.scaling = platform::Scaling::kInteger}, {1500, 1000}, {1280, 820}, {110, 90}},
      {"--scale=1", {.scale = 1}, {1500, 1000}, {640, 410}, {430, 295}},
      {"--crt at 2.34x", {.crt = true}, {1500, 1000}, {1280, 820}, {110, 90}},
      {"--crt at 4.5x", {.crt = true}, {2880, 1900}, {2880, 1845}, {0, 27}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Resized r(c.window, c.display);
    const platform::Placement place = r.p.MainWindow().Picture();
    EXPECT_EQ(place.picture, c.picture);
    EXPECT_EQ((platform::Point{place.x, place.y}), c.at);
    // What was put is the whole window composed afresh, black around it.
    r.p.Type(" RUN\rx");
    const Surface put = r.p.platform.PutPixels(r.p.MainWindow());
    const Surface fresh = r.p.platform.WindowPixels(r.p.MainWindow());
    ASSERT_EQ(put.Width(), c.window.width);
    ASSERT_EQ(put.Height(), c.window.height);
    EXPECT_TRUE(std::equal(put.Pixels(), put.Pixels() + put.Width() * put.Height(), fresh.Pixels()));
  }
}

// The title in a window resized to 1500 x 1000, as the SDL program shows it
// there (tests/e2e/test_sharp_resize.sh).
TEST(SharpResizedWindow, TheTitleMatchesItsGolden) {
  if (!test_support::kCp932) GTEST_SKIP() << "no code page 932 in this host's codec";
  Resized r({1500, 1000});
  EXPECT_TRUE(test_support::MatchesGolden(PutPicture(r.p), "title-sharp-1500x960"));
}

// How the picture came to be at a factor that is no whole number, and where
// the help window then stands, at the same factor: over the picture in full
// screen, centred on the display beside a window.
struct Setting {
  const char* what;
  std::function<void(Program&)> make;
  const char* help_frame;
};
const Setting kSettings[] = {
    // 376 * 1685 / 640 = 989.9 by 208 * 1080 / 410 = 547.9, centred on the
    // picture's 1685 x 1080 from (117, 0).
    {"full screen on 1920 x 1080 (2.63x)",
     [](Program& p) {
       p.platform.screen = {0, 0, 1920, 1080};
       p.platform.FullScreenKey();
       p.platform.Pump();
     },
     "465,266 989x547"},
    // 376 * 1500 / 640 = 881.3 by 208 * 960 / 410 = 487.0, centred on the
    // display's 1280 x 1024.
    {"a window resized to 1500 x 1000 (2.34x)",
     [](Program& p) {
       p.platform.Placed(p.MainWindow(), {0, 0, 1500, 1000});
       p.platform.Pump();
     },
     "199,268 881x487"},
};

// The input method's cursor rectangle is the cursor cell's: every window
// pixel any part of the cell's dots covers.
TEST(SharpFullScreen, TheTextCursorIsTheCursorCellsRectangle) {
  const struct {
    const Setting& setting;
    const char* cursor;
  } cases[] = {
      // 40 * 1685 / 640 = 105.3 to 48 * 1685 / 640 = 126.4 across, after the
      // 117 columns of black; 48 * 1080 / 410 = 126.4 to 64 * 1080 / 410 =
      // 168.6 down.
      {kSettings[0], "222,126 22x43"},
      // 40 * 1500 / 640 = 93.8 to 48 * 1500 / 640 = 112.5 across; after the
      // 20 rows of black, 48 * 960 / 410 = 112.4 to 64 * 960 / 410 = 149.9
      // down.
      {kSettings[1], "93,132 20x38"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting.what);
    Program p;
    c.setting.make(p);
    p.MainWindow().MoveCursor(40, 48);
    p.platform.Present();
    ASSERT_FALSE(p.platform.text_cursors.empty());
    EXPECT_EQ(Describe(p.platform.text_cursors.back().cursor), c.cursor);
  }
}

// Opens the help window over the picture, clicks window pixel (x, y) of it,
// and tells whether that closed it.
bool ClickCloses(Program& p, const std::function<void(const DeskWindow& help, int& x, int& y)>& where) {
  bool still_open = false;
  int calls = 0;
  p.platform.on_modal_idle = [&](HeadlessPlatform& platform) {
    if (++calls == 1) {
      int x = 0, y = 0;
      where(*static_cast<DeskWindow*>(platform.Topmost()), x, y);
      platform.PointerMove(x, y);
      platform.Click(x, y);
    } else {
      still_open = true;
    }
  };
  p.Type(" HELP\r");
  p.platform.on_modal_idle = nullptr;
  return !still_open;
}

// The help window takes the picture's factor, and a click acts on the image
// pixel under it: "OK" (X 298-363, Y 164-194) and the "×" (X 357-371,
// Y 0-15) close it, their edges too, and nothing else.
TEST(SharpFullScreen, TheHelpWindowsOkAndCrossCloseItAtTheMonitorsFactor) {
  for (const Setting& setting : kSettings) {
    SCOPED_TRACE(setting.what);
    Program p;
    setting.make(p);
    std::string frame;
    ClickCloses(p, [&](const DeskWindow& help, int& x, int& y) {
      frame = Describe(help.Frame());
      x = y = 0;
    });
    EXPECT_EQ(frame, setting.help_frame);
  }
  struct Case {
    int x, y;  // image pixel
    bool closes;
  } cases[] = {
      {330, 180, true}, {298, 164, true},  {363, 194, true},  {297, 180, false}, {364, 180, false},
      {330, 163, false}, {330, 195, false}, {357, 0, true},   {356, 0, false},   {371, 15, true},
      {371, 16, false}, {100, 100, false},
  };
  for (const Case& c : cases) {
    // Each window pixel the image pixel covers on its own, the first and
    // the last.
    for (int corner : {0, 1}) {
      for (const Setting& setting : kSettings) {
        SCOPED_TRACE(std::string(setting.what) + ", image pixel (" + std::to_string(c.x) + ", " +
                     std::to_string(c.y) + "), corner " + std::to_string(corner));
        Program p;
        setting.make(p);
        EXPECT_EQ(ClickCloses(p,
                              [&](const DeskWindow& help, int& x, int& y) {
                                const int ix = c.x + TForm2::kImageLeft, iy = c.y + TForm2::kImageTop;
                                const Rect r = help.Picture().WindowRect({ix, iy, ix + 1, iy + 1});
                                // The edge pixels are shared with the
                                // neighbours; those just inside are the
                                // dot's.
                                x = corner ? r.x1 - 2 : r.x0 + 1;
                                y = corner ? r.y1 - 2 : r.y0 + 1;
                              }),
                  c.closes);
      }
    }
  }
}

}  // namespace
