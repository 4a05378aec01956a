// Full screen at a factor that is no whole number, through the in-memory
// front end: the picture as put on the screen, the help window over it and
// its clicks, the text cursor, and when whole scales are kept instead.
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
// scales when asked for, with a scale given, or under the glass.
TEST(SharpFullScreen, WholeScalesWhereAskedForOrUnderTheGlass) {
  struct Case {
    const char* what;
    platform::DisplayOptions display;
    Size picture;
  } cases[] = {
      {"by default", {}, {1685, 1080}},
      {"--scaling=integer", {.scaling = platform::Scaling::kInteger}, {1280, 820}},
      {"--scale=1", {.scale = 1}, {1280, 820}},
      {"--crt", {.crt = true}, {1280, 820}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FullScreen f({1920, 1080}, c.display);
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

// The input method's cursor rectangle at 2.63x is the cursor cell's: every
// window pixel any part of the cell's dots covers.
TEST(SharpFullScreen, TheTextCursorIsTheCursorCellsRectangle) {
  FullScreen f({1920, 1080});
  f.p.MainWindow().MoveCursor(40, 48);
  f.p.platform.Present();
  ASSERT_FALSE(f.p.platform.text_cursors.empty());
  // 40 * 1685 / 640 = 105.3 to 48 * 1685 / 640 = 126.4 across, after the
  // 117 columns of black; 48 * 1080 / 410 = 126.4 to 64 * 1080 / 410 = 168.6
  // down.
  EXPECT_EQ(Describe(f.p.platform.text_cursors.back().cursor), "222,126 22x43");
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

// At 2.63x the help window stands over the picture at the same factor, and
// a click acts on the image pixel under it: "OK" (X 298-363, Y 164-194) and
// the "×" (X 357-371, Y 0-15) close it, their edges too, and nothing else.
TEST(SharpFullScreen, TheHelpWindowsOkAndCrossCloseItAtTheMonitorsFactor) {
  {
    FullScreen f({1920, 1080});
    std::string frame;
    ClickCloses(f.p, [&](const DeskWindow& help, int& x, int& y) {
      frame = Describe(help.Frame());
      x = y = 0;
    });
    // 376 * 1685 / 640 = 989.9 by 208 * 1080 / 410 = 547.9, centred on the
    // picture's 1685 x 1080 from (117, 0).
    EXPECT_EQ(frame, "465,266 989x547");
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
      SCOPED_TRACE("image pixel (" + std::to_string(c.x) + ", " + std::to_string(c.y) + "), corner " +
                   std::to_string(corner));
      FullScreen f({1920, 1080});
      EXPECT_EQ(ClickCloses(f.p,
                            [&](const DeskWindow& help, int& x, int& y) {
                              const int ix = c.x + TForm2::kImageLeft, iy = c.y + TForm2::kImageTop;
                              const Rect r = help.Picture().WindowRect({ix, iy, ix + 1, iy + 1});
                              // The edge pixels are shared with the
                              // neighbours; those just inside are the dot's.
                              x = corner ? r.x1 - 2 : r.x0 + 1;
                              y = corner ? r.y1 - 2 : r.y0 + 1;
                            }),
                c.closes);
    }
  }
}

}  // namespace
