#include "help/help_module.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "help/help_form.h"
#include "support/golden.h"
#include "support/program.h"

namespace {

using platform::HeadlessPlatform;
using test_support::Program;
using test_support::RowText;

// Gives HELP at the prompt, booting first where needed (the space is ignored
// at the prompt). `while_open` runs each time the help window has handled
// everything scripted so far, with the number of that call (1, 2, ...); when
// it scripts nothing more the window is closed from outside, as a window
// manager would close it.
void OpenHelp(Program& p, std::function<void(HeadlessPlatform&, int)> while_open) {
  int calls = 0;
  p.platform.on_modal_idle = [&](HeadlessPlatform& platform) { while_open(platform, ++calls); };
  p.Type(" HELP\r");
  p.platform.on_modal_idle = nullptr;
}

// A pointer move to image pixel (x, y) of the help window.
void MoveOverImage(HeadlessPlatform& platform, int x, int y) {
  platform.PointerMove(x + TForm2::kImageLeft, y + TForm2::kImageTop);
}

// A press and release without a move before them, on image pixel (100, 100)
// of the help window, away from both boxes.
void ClickWithoutMoving(HeadlessPlatform& platform) {
  platform.Click(100 + TForm2::kImageLeft, 100 + TForm2::kImageTop);
}

// Opens the help window, scripts `act` into it, and tells whether that
// closed the window.
bool Closes(Program& p, const std::function<void(HeadlessPlatform&)>& act) {
  bool still_open = false;
  OpenHelp(p, [&](HeadlessPlatform& platform, int call) {
    if (call == 1) {
      act(platform);
    } else {
      still_open = true;
    }
  });
  return !still_open;
}

bool ClickCloses(Program& p, int x, int y) {
  return Closes(p, [x, y](HeadlessPlatform& platform) {
    MoveOverImage(platform, x, y);
    platform.Click(x + TForm2::kImageLeft, y + TForm2::kImageTop);
  });
}

TEST(HelpWindowTest, ClosesOnlyOnAClickInTheOkBoxOrOnTheCross) {
  struct Case {
    int x, y;
    bool closes;
  };
  // The "OK" area is X 298-363, Y 164-194; the "×" area X 357-371 (the
  // image's right edge), Y 0-15.
  const Case cases[] = {
      {330, 180, true},  {330, 200, false}, {297, 180, false}, {364, 180, false},
      {298, 164, true},  {363, 194, true},  {298, 180, true},  {363, 180, true},
      {330, 163, false}, {330, 164, true},  {330, 194, true},  {330, 195, false},
      {298, 163, false}, {363, 195, false}, {365, 8, true},    {365, 16, false},
      {357, 0, true},    {356, 0, false},   {371, 0, true},    {371, 15, true},
      {357, 15, true},   {356, 15, false},  {371, 16, false},  {0, 0, false},
      {100, 100, false}, {340, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("click at (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
    Program p;
    EXPECT_EQ(ClickCloses(p, c.x, c.y), c.closes);
  }
}

// At 2x and 3x the pointer's window pixels are mapped back to the image:
// every window pixel of an image pixel's block acts as that image pixel does
// at 1x, including those on the edges of the "OK" box and of the "×".
TEST(HelpWindowTest, ClosesOnTheSameImagePixelsAtEveryScale) {
  struct Case {
    int x, y;  // image pixel
    bool closes;
  };
  const Case cases[] = {
      {330, 180, true}, {298, 164, true},  {363, 194, true},  {297, 180, false}, {364, 180, false},
      {330, 163, false}, {330, 195, false}, {357, 0, true},   {356, 0, false},   {371, 15, true},
      {371, 16, false}, {100, 100, false},
  };
  for (int scale : {2, 3}) {
    for (const Case& c : cases) {
      // The block's top-left and bottom-right window pixels.
      for (int corner : {0, scale - 1}) {
        const int wx = (c.x + TForm2::kImageLeft) * scale + corner, wy = (c.y + TForm2::kImageTop) * scale + corner;
        SCOPED_TRACE("image pixel (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ") at " +
                     std::to_string(scale) + "x, window pixel (" + std::to_string(wx) + ", " + std::to_string(wy) +
                     ")");
        Program p(platform::DisplayOptions{scale, false});
        EXPECT_EQ(Closes(p,
                         [wx, wy](HeadlessPlatform& platform) {
                           platform.PointerMove(wx, wy);
                           platform.Click(wx, wy);
                         }),
                  c.closes);
      }
    }
  }
}

// Only moves over the image are reported: on the bevel the pointer is not
// seen, so a click there counts where it was last seen over the image.
TEST(HelpWindowTest, MovesOverTheBevelAreNotReported) {
  Program p;
  EXPECT_FALSE(Closes(p, [](HeadlessPlatform& platform) {
    MoveOverImage(platform, 100, 100);
    platform.PointerMove(TForm2::kWidth - 1, 8);  // the outer bevel beside the "×"
    platform.PointerMove(TForm2::kWidth - 2, 8);  // the inner bevel
    ClickWithoutMoving(platform);
  }));
  EXPECT_EQ(p.form.Help().LastMouseX(), 100);
  EXPECT_EQ(p.form.Help().LastMouseY(), 100);
}

// The press and release carry no position the game sees: a click counts
// where the pointer was last reported moving.
TEST(HelpWindowTest, AClickWithoutMovementCountsWhereThePointerWasLastSeen) {
  Program p;
  // Before any movement the position is (0, 0), outside both areas.
  EXPECT_FALSE(Closes(p, ClickWithoutMoving));
  EXPECT_TRUE(ClickCloses(p, 330, 180));
  EXPECT_TRUE(Closes(p, ClickWithoutMoving));  // still over the "OK" box
  EXPECT_FALSE(Closes(p, [](HeadlessPlatform& platform) { MoveOverImage(platform, 200, 50); }));
  EXPECT_FALSE(Closes(p, ClickWithoutMoving));
}

// What the help window shows, bevels included.
TEST(HelpWindowTest, DrawsTheCommandListInItsBevelledFrame) {
  Program p;
  std::optional<platform::Surface> shot;
  OpenHelp(p, [&](HeadlessPlatform& platform, int) { shot = platform.Screenshot(*platform.Topmost()); });
  ASSERT_TRUE(shot);
  EXPECT_TRUE(test_support::MatchesGolden(*shot, "help"));
}

TEST(HelpWindowTest, IsReleasedOnceClosedFromOutside) {
  Program p;
  bool was_open = false;
  OpenHelp(p, [&](HeadlessPlatform& platform, int call) {
    if (call == 1) platform.CloseRequest();
    was_open = p.form.Help().Form2() != nullptr && platform.Windows().size() == 2;
  });
  EXPECT_TRUE(was_open);
  EXPECT_EQ(p.form.Help().Form2(), nullptr);
  EXPECT_EQ(p.platform.Windows().size(), 1u);
  EXPECT_FALSE(p.form.Window().Closed());
}

// While the help window is open keys typed are lost and the main screen is
// left alone, while its cursor block goes on blinking; afterwards "OK" stands
// below the HELP line and typing goes on at column 0 of the row after.
TEST(HelpWindowTest, MainWindowWaitsUnchangedWhileOpen) {
  Program p;
  const platform::Surface& main_image = p.MainWindow().Image();
  std::vector<bool> blinks;
  std::optional<platform::Surface> main_while_open;
  OpenHelp(p, [&](HeadlessPlatform& platform, int call) {
    blinks.push_back(p.MainWindow().CursorVisible());
    if (call == 1) {
      main_while_open = main_image;
      platform.Type("CLS\rFILES\r");
      platform.Advance(1000);
    } else if (call < 4) {
      platform.Advance(500);
    } else {
      MoveOverImage(platform, 330, 180);
      platform.Click(330 + TForm2::kImageLeft, 180 + TForm2::kImageTop);
    }
  });
  // Hidden for the first 1000 ms, then it turns every 500.
  EXPECT_EQ(blinks, (std::vector<bool>{false, true, false, true}));
  EXPECT_EQ(p.form.Help().Form2(), nullptr);
  ASSERT_TRUE(main_while_open);
  EXPECT_TRUE(std::equal(main_image.Pixels(), main_image.Pixels() + main_image.Width() * main_image.Height(),
                         main_while_open->Pixels()));
  EXPECT_EQ(RowText(main_image, 6), "HELP");
  EXPECT_EQ(RowText(main_image, 7), "OK");
  EXPECT_EQ(p.form.Editor().EditBuffer(), "");

  p.Type("cls");
  EXPECT_EQ(RowText(main_image, 8), "CLS");
  EXPECT_EQ(p.MainWindow().CursorX(), 3 * 8 + 4);
  EXPECT_EQ(p.MainWindow().CursorY(), 8 * 16);
}

}  // namespace
