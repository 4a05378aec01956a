#include "console/main_window.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "support/program.h"

namespace {

using test_support::Program;
using test_support::RowText;

TEST(MainWindowTest, FormCreateLeavesAHiddenWhiteCursorAtTheEndOfTheTitle) {
  Program p;
  const platform::DeskWindow& w = p.MainWindow();
  const platform::WindowLayout& layout = w.Layout();
  EXPECT_EQ(layout.caption, "15 puzzle");
  EXPECT_EQ(layout.width, 640);
  EXPECT_EQ(layout.height, 410);
  EXPECT_EQ(layout.image_x, 0);
  EXPECT_EQ(layout.image_y, 0);
  EXPECT_EQ(layout.image_width, 640);
  EXPECT_EQ(layout.image_height, 410);
  EXPECT_FALSE(layout.bevelled_panel);
  EXPECT_TRUE(layout.cursor_block);

  EXPECT_EQ(p.form.Mode(), imTitle);
  EXPECT_TRUE(p.form.Editor().EditBuffer().empty());
  EXPECT_TRUE(p.form.Editor().EnteredLine().empty());
  EXPECT_FALSE(w.CursorVisible());
  EXPECT_EQ(w.CursorX(), 476);
  EXPECT_EQ(w.CursorY(), 288);
  const platform::Surface& block = p.MainWindow().CursorImage();
  ASSERT_EQ(block.Width(), 8);
  ASSERT_EQ(block.Height(), 16);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) EXPECT_EQ(block.Pixel(x, y), platform::MakeRgb(255, 255, 255)) << x << "," << y;
  }
}

// Hidden for the first second, then shown and hidden in turns of half a
// second, for as long as the program runs.
TEST(MainWindowTest, CursorBlinksAfterOneSecondThenEveryHalfSecond) {
  Program p;
  const struct {
    int at_ms;
    bool visible;
  } steps[] = {
      {1, false},    {999, false},  {1000, true},  {1499, true},  {1500, false}, {1999, false},
      {2000, true},  {2499, true},  {2500, false}, {3000, true},  {9999, false}, {10000, true},
      {60000, true}, {60499, true}, {60500, false},
  };
  int now = 0;
  for (const auto& s : steps) {
    p.platform.Advance(s.at_ms - now);
    p.platform.Pump();
    now = s.at_ms;
    EXPECT_EQ(p.MainWindow().CursorVisible(), s.visible) << "at " << now << " ms";
  }
  EXPECT_EQ(p.MainWindow().CursorX(), 476);
  EXPECT_EQ(p.MainWindow().CursorY(), 288);
  // What the window shows: the block covers the cell at the end of the title.
  p.platform.Advance(500);
  p.platform.Pump();
  const platform::Surface shot = p.Screenshot();
  EXPECT_EQ(shot.Pixel(476, 288), platform::MakeRgb(255, 255, 255));
  EXPECT_EQ(shot.Pixel(483, 303), platform::MakeRgb(255, 255, 255));
  EXPECT_EQ(shot.Pixel(484, 288), 0u);
  EXPECT_EQ(shot.Pixel(476, 304), 0u);
}

// A key in the middle of the first second boots the machine but leaves the
// blink alone: the block still first shows at one second, now under "OK".
TEST(MainWindowTest, BootingDoesNotRestartTheBlink) {
  Program p;
  p.platform.Advance(700);
  p.platform.Key(' ');
  p.platform.Advance(299);
  p.platform.Pump();
  EXPECT_EQ(p.form.Mode(), imCommandEntry);
  EXPECT_FALSE(p.MainWindow().CursorVisible());
  p.platform.Advance(1);
  p.platform.Pump();
  EXPECT_TRUE(p.MainWindow().CursorVisible());
  EXPECT_EQ(p.MainWindow().CursorX(), 4);
  EXPECT_EQ(p.MainWindow().CursorY(), 96);
}

// On the title screen every character boots, even those the prompt would
// ignore or treat as editing keys.
TEST(MainWindowTest, AnyCharacterOnTheTitleBoots) {
  const std::uint8_t keys[] = {'7', ' ', platform::kEscape, 'a', platform::kEnter, platform::kBackspace,
                               1,   0x82, 0xB1};
  for (std::uint8_t key : keys) {
    SCOPED_TRACE(int(key));
    Program p;
    p.platform.Key(key);
    p.platform.Pump();
    const platform::Surface shot = p.Screenshot();
    EXPECT_EQ(p.form.Mode(), imCommandEntry);
    EXPECT_EQ(RowText(shot, 0), "Recongnized FD Drive 320Kbyte type");
    EXPECT_EQ(RowText(shot, 5), "OK");
    EXPECT_EQ(RowText(shot, 6), "");
    EXPECT_EQ(p.MainWindow().CursorX(), 4);
    EXPECT_EQ(p.MainWindow().CursorY(), 96);
  }
}

}  // namespace
