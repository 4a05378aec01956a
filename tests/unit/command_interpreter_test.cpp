/*
 * Types lines at the prompt of a freshly started Program and checks what they leave: the text and
 * colours read back from the window's pixels, the cursor's place, the input mode and whether the
 * window is closed. Expected rows are counted from the prompt's row after the boot.
 */
#include "console/command_interpreter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/program.h"

namespace {

using platform::Rgb;
using test_support::CellColour;
using test_support::Program;
using test_support::RowText;

using test_support::kWhite;
using test_support::kYellow;

// After the boot the prompt stands on row 6.
constexpr int kPromptRow = 6;

struct Line {
  int row;
  std::string text;
  Rgb colour;  // of its first character
};

// Each case gets its own Program, so no line typed in one can affect the next. All 25 rows are
// compared, which also catches text left where none belongs.
TEST(CommandInterpreterTest, EachLineLeavesItsLayout) {
  struct Case {
    std::string typed;  // after the boot, Enter included
    std::vector<Line> lines;  // rows 0-24 not listed are empty
    int col, row;             // where typing goes on
    TInputMode mode;
  };
  const int r = kPromptRow;
  const std::vector<Line> boot = {
      {0, "Recongnized FD Drive 320Kbyte type", kWhite},
      {1, "UZU-1100 computer CPU:z80 + Kanji ROM  Hazamura products Co.", kWhite},
      {2, "Uzu-BASIC Version 1.0  (C) 1983", kWhite},
      {3, "Date : 12/15/26", kWhite},
      {5, "OK", kWhite},
  };
  const auto with_boot = [&boot](std::vector<Line> lines) {
    lines.insert(lines.begin(), boot.begin(), boot.end());
    return lines;
  };
  // Input shows in upper case, and a backspace takes back the last letter, so FILEX, backspace, S
  // runs FILES. The "r U1n 2!" case leaves just RUN with the cursor at column 3: the spaces,
  // digits and exclamation mark neither show nor move it. Commands must match whole, as RU and
  // RUNX both give an error, while an empty line only moves down one row.
  const Case cases[] = {
      {"FILES\r",
       with_boot({{r, "FILES", kWhite},
                  {r + 1, "DRIVE A:", kWhite},
                  {r + 2, "15PUZZLE BAS     1367 byte", kWhite},
                  {r + 4, "OK", kWhite}}),
       0, r + 5, imCommandEntry},
      {"FILEX\bS\r",
       with_boot({{r, "FILES", kWhite},
                  {r + 1, "DRIVE A:", kWhite},
                  {r + 2, "15PUZZLE BAS     1367 byte", kWhite},
                  {r + 4, "OK", kWhite}}),
       0, r + 5, imCommandEntry},
      {"HELLO\r", with_boot({{r, "HELLO", kWhite}, {r + 1, "Syntax Error", kWhite}, {r + 3, "OK", kWhite}}),
       0, r + 4, imCommandEntry},
      {"RUNX\r", with_boot({{r, "RUNX", kWhite}, {r + 1, "Syntax Error", kWhite}, {r + 3, "OK", kWhite}}), 0,
       r + 4, imCommandEntry},
      {"RU\r", with_boot({{r, "RU", kWhite}, {r + 1, "Syntax Error", kWhite}, {r + 3, "OK", kWhite}}), 0,
       r + 4, imCommandEntry},
      {"files\r",
       with_boot({{r, "FILES", kWhite},
                  {r + 1, "DRIVE A:", kWhite},
                  {r + 2, "15PUZZLE BAS     1367 byte", kWhite},
                  {r + 4, "OK", kWhite}}),
       0, r + 5, imCommandEntry},
      {"\r", boot, 0, r + 1, imCommandEntry},
      {"CLS\r", {}, 0, 0, imCommandEntry},
      {"HELP\r", with_boot({{r, "HELP", kWhite}, {r + 1, "OK", kWhite}}), 0, r + 2, imCommandEntry},
      {"r U1n 2!", with_boot({{r, "RUN", kWhite}}), 3, r, imCommandEntry},
      {"r U1n 2\r",
       with_boot({{r, "RUN", kWhite}, {r + 2, "15 puzzle ----- Hit Any Key to Start !", kYellow}}), 38, r + 2,
       imReady},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("typed \"" + c.typed + "\"");
    Program p;
    // The leading space starts the boot and is no part of the line being typed.
    p.Type(" " + c.typed);
    const platform::Surface& image = p.MainWindow().Image();
    for (int row = 0; row < 25; ++row) {
      const auto line = std::find_if(c.lines.begin(), c.lines.end(), [row](const Line& l) { return l.row == row; });
      EXPECT_EQ(RowText(image, row), line == c.lines.end() ? "" : line->text) << "row " << row;
      if (line != c.lines.end()) {
        // Column 0 is enough, since each listed line begins with a visible character there.
        EXPECT_EQ(CellColour(image, 0, row), line->colour) << "row " << row;
      }
    }
    EXPECT_EQ(p.form.Screen().Col(), c.col);
    EXPECT_EQ(p.form.Screen().Row(), c.row);
    EXPECT_EQ(p.form.Mode(), c.mode);
    EXPECT_FALSE(p.form.Window().Closed());
  }
}

TEST(CommandInterpreterTest, OffClosesTheMainWindow) {
  Program p;
  // Typed in lower case, yet the row reads OFF; the window's image can still be read after
  // closing.
  p.Type(" off\r");
  EXPECT_TRUE(p.form.Window().Closed());
  EXPECT_EQ(RowText(p.MainWindow().Image(), kPromptRow), "OFF");
  EXPECT_EQ(p.form.Screen().Col(), 4);  // past the blanked cell after the line
}

// The screen neither wraps nor scrolls: lines typed below its lower edge are
// carried out unseen until CLS brings the prompt back to the top.
TEST(CommandInterpreterTest, BelowTheLastRowNothingShowsUntilCls) {
  Program p;
  const platform::Surface& image = p.MainWindow().Image();
  // Counts pixel rows from y0 up to but not including y1 that have at least one lit dot, not the
  // dots themselves.
  const auto lit_rows = [&image](int y0, int y1) {
    int lit = 0;
    for (int y = y0; y < y1; ++y) {
      lit += std::any_of(image.Pixels() + y * image.Width(), image.Pixels() + (y + 1) * image.Width(),
                         [](Rgb px) { return px != 0; });
    }
    return lit;
  };
  // 25 - 6 = 19 empty lines take the prompt from row 6 to row 25, where FILES is typed but not yet
  // entered.
  p.Type(" " + std::string(25 - kPromptRow, '\r') + "FILES");
  ASSERT_EQ(p.form.Screen().Row(), 25);
  EXPECT_GT(lit_rows(400, 410), 0);  // row 25 shows its top 10 pixels
  // A copy to compare with, whereas `image` is a reference and follows what is drawn later.
  const platform::Surface before = image;

  // Enter carries out FILES, which moves the prompt 5 rows on to 30; CLSX is a syntax error and
  // takes 4 more, hence row 34 below.
  p.Type("\rCLSX\r");
  EXPECT_TRUE(std::equal(image.Pixels(), image.Pixels() + image.Width() * image.Height(), before.Pixels()));
  EXPECT_EQ(p.form.Screen().Row(), 34);
  EXPECT_GT(p.MainWindow().CursorY(), image.Height());

  // After CLS the FILES listing starts at row 0 and ends with OK on row 4. Nothing may be lit from
  // row 5 down, so the FILES cut off at the lower edge must be gone as well.
  p.Type("CLS\rFILES\r");
  EXPECT_EQ(RowText(image, 0), "FILES");
  EXPECT_EQ(RowText(image, 1), "DRIVE A:");
  EXPECT_EQ(RowText(image, 4), "OK");
  EXPECT_EQ(lit_rows(5 * 16, image.Height()), 0);
  EXPECT_EQ(p.form.Screen().Row(), 5);
}

}  // namespace
