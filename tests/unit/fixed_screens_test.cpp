#include "console/fixed_screens.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "support/cp932_text.h"
#include "support/golden.h"
#include "support/program.h"
#include "support/test_locale.h"
#include "support/capabilities.h"

namespace {

using platform::Rgb;
using test_support::CellColour;
using test_support::Utf8FromCp932;
using test_support::Program;
using test_support::RowText;

using test_support::kGreen;
using test_support::kMagenta;
using test_support::kRed;
using test_support::kWhite;
using test_support::kYellow;

const char* const kIntro[4] = {
    "このプログラムは、1970年代末からの 8bit ｢マイクロコンピューター｣",
    "略称｢マイコン｣と呼ばれた時代の文字だけで作られたプログラムをその",
    "雰囲気のまま再現したものです。当然マウス操作はなく、キー入力のみ",
    "の操作になります。これは、1983年頃、漢ROM内蔵の雰囲気です。",
};
const char* const kGame = "このゲームは、４×４マスで、１～15を並び替える [15パズル] です。";
const char* const kHelpHint = "★ [H]+[E]+[L]+[P]+[Enter]で表示されるヘルプを参照して下さい。★";
// "Swith-On" and "Recongnized" are the machine's own spellings, kept on purpose.
const char* const kSwitchOn = "            Hit Any key to Swith-On Uzu-BASIC Mode!";
const char* const kDrive = "Recongnized FD Drive 320Kbyte type";
const char* const kMachine = "UZU-1100 computer CPU:z80 + Kanji ROM  Hazamura products Co. ";

// The colours of every lit pixel of a text row.
std::set<Rgb> RowColours(const platform::Surface& image, int row) {
  std::set<Rgb> colours;
  for (int y = row * 16; y < row * 16 + 16 && y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      if (image.Pixel(x, y) != 0) colours.insert(image.Pixel(x, y));
    }
  }
  return colours;
}

// Screen texts are measured in Shift-JIS bytes: the stated lengths only hold
// when every character made it through the conversion as itself.
TEST(FixedScreensTest, EveryTextHasItsShiftJisLength) {
  if (!test_support::kCp932) GTEST_SKIP() << "no code page 932 in this host's codec";
  using namespace fixed_screens;
  const struct {
    std::string_view bytes;
    const char* utf8;
    std::size_t length;
  } cases[] = {
      {kIntroLines[0], kIntro[0], 64},
      {kIntroLines[1], kIntro[1], 64},
      {kIntroLines[2], kIntro[2], 64},
      {kIntroLines[3], kIntro[3], 59},
      {kGameLine, kGame, 64},
      {kHelpHintLine, kHelpHint, 64},
      {kSwitchOnLine, kSwitchOn, 51},
      {kDriveLine, kDrive, 34},
      {kMachineLine, kMachine, 61},
      {kGameEndLine, "Game End.", 9},
      {TTextScreen::kOk, "OK", 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8FromCp932(c.bytes), c.utf8);
    EXPECT_EQ(c.bytes.size(), c.length) << c.utf8;
  }
}

// The two lines in the program's own words must fit their rows: the credit
// from column 3 within the 79 whole columns, the banner from column 0.
TEST(FixedScreensTest, OwnWordedLinesFitTheirRows) {
  EXPECT_LE(fixed_screens::kCreditLine.size(), 76u);
  EXPECT_LE(fixed_screens::kBasicBanner.size(), 79u);
  EXPECT_NE(fixed_screens::kBasicBanner.find("Uzu-BASIC"), std::string_view::npos);
}

TEST(FixedScreensTest, TitleScreenLinesColoursAndCursor) {
  if (!test_support::kCp932) GTEST_SKIP() << "no code page 932 in this host's codec";
  Program p;
  const platform::Surface shot = p.Screenshot();
  const struct {
    int row, col;
    Rgb colour;
    std::string utf8;
  } lines[] = {
      {4, 8, kGreen, kIntro[0]},         {6, 8, kGreen, kIntro[1]},
      {8, 8, kGreen, kIntro[2]},         {10, 8, kGreen, kIntro[3]},
      {12, 8, kYellow, kGame},           {14, 8, kYellow, kHelpHint},
      {18, 8, kMagenta, kSwitchOn},      {23, 3, kRed, std::string(fixed_screens::kCreditLine)},
  };
  for (int row = 0; row <= 25; ++row) {
    SCOPED_TRACE(row);
    std::string want;
    std::set<Rgb> colours;
    for (const auto& line : lines) {
      if (line.row != row) continue;
      want = std::string(line.col, ' ') + line.utf8;
      colours = {line.colour};
    }
    EXPECT_EQ(RowText(shot, row), want);
    EXPECT_EQ(RowColours(shot, row), colours);
  }
  EXPECT_EQ(p.form.Screen().Col(), 59);
  EXPECT_EQ(p.form.Screen().Row(), 18);
  EXPECT_EQ(p.MainWindow().CursorX(), 476);
  EXPECT_EQ(p.MainWindow().CursorY(), 288);
}

TEST(FixedScreensTest, BootScreenShowsFourLinesThenOk) {
  Program p;
  p.Type(" ");
  const platform::Surface shot = p.Screenshot();
  const std::string rows[] = {kDrive, kMachine, std::string(fixed_screens::kBasicBanner), "Date : 12/15/26", "",
                              "OK"};
  for (int row = 0; row <= 25; ++row) {
    SCOPED_TRACE(row);
    std::string want = row < 6 ? rows[row] : "";
    while (!want.empty() && want.back() == ' ') want.pop_back();
    EXPECT_EQ(RowText(shot, row), want);
    EXPECT_EQ(RowColours(shot, row), want.empty() ? std::set<Rgb>{} : std::set<Rgb>{kWhite});
  }
  EXPECT_EQ(p.form.Mode(), imCommandEntry);
  EXPECT_EQ(p.MainWindow().CursorX(), 4);
  EXPECT_EQ(p.MainWindow().CursorY(), 96);
}

// The date is the locale's short date, brought from the character set of the
// locale that writes it (LC_TIME's) to Shift-JIS. A date Shift-JIS cannot show
// in full is shown as a whole the way the C locale writes it.
TEST(FixedScreensTest, BootDateFollowsTheLocale) {
  if (!test_support::kLocaleTables) GTEST_SKIP() << "no locale tables in this C library";
  const struct {
    test_support::TestLocale locale;
    const char* row;
  } cases[] = {
      {"C", "Date : 12/15/26"},
      {"en_US.UTF-8", "Date : 12/15/2026"},
      {"de_DE.UTF-8", "Date : 15.12.2026"},
      {"hi_IN.UTF-8", "Date : 15/12/26"},
      {"ja_JP.UTF-8", "Date : 2026年12月15日"},
      {"ja_JP.EUC-JP", "Date : 2026年12月15日"},
      {"fa_IR.UTF-8", "Date : 12/15/26"},  // Persian digits
      {"ar_SA.UTF-8", "Date : 12/15/26"},  // Arabic day and month names
      {"ko_KR.UTF-8", "Date : 12/15/26"},  // Hangul
      {{"C", "ja_JP.UTF-8"}, "Date : 2026年12月15日"},
      {{"ja_JP.UTF-8", "ja_JP.EUC-JP"}, "Date : 2026年12月15日"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale.Name());
    Program p;
    {
      test_support::CLocaleAfterwards c_locale_afterwards;
      ASSERT_TRUE(c.locale.Set()) << "the locale is missing (locales-all)";
      p.Type("\x1b");
    }
    EXPECT_EQ(RowText(p.Screenshot(), 3), c.row);
  }
}

TEST(FixedScreensTest, GameEndScreenThenOkInWhite) {
  Program p;
  p.Type(" ");
  TTextScreen& screen = p.form.Screen();
  screen.SetColor(TTextColor::kYellow);  // as the play-again question leaves it
  const TInputMode mode = ShowGameEnd(screen);

  const platform::Surface shot = p.Screenshot();
  EXPECT_EQ(mode, imCommandEntry);
  EXPECT_EQ(RowText(shot, 0), "Game End.");
  EXPECT_EQ(RowColours(shot, 0), std::set<Rgb>{kYellow});
  EXPECT_EQ(RowText(shot, 1), "");
  EXPECT_EQ(RowText(shot, 2), "OK");
  EXPECT_EQ(CellColour(shot, 0, 2), kWhite);
  for (int row = 3; row <= 25; ++row) EXPECT_EQ(RowText(shot, row), "") << row;
  EXPECT_EQ(screen.Col(), 0);
  EXPECT_EQ(screen.Row(), 3);
  EXPECT_EQ(p.MainWindow().CursorY(), 48);
}

// Pixel for pixel, as the fixture's clock (2026-12-15) and the C locale show
// them. The cursor block is still hidden: no time has passed.
TEST(FixedScreensTest, TitleAndBootScreensMatchTheirGoldenImages) {
  if (!test_support::kCp932) GTEST_SKIP() << "no code page 932 in this host's codec";
  Program p;
  EXPECT_TRUE(test_support::MatchesGolden(p.Screenshot(), "title"));
  p.Type("7");
  EXPECT_TRUE(test_support::MatchesGolden(p.Screenshot(), "boot"));
}

// The screen the end-to-end floods end on, whatever came before: CLS, then
// FILES at the top of a cleared screen.
TEST(FixedScreensTest, FilesAfterClsMatchesItsGoldenImage) {
  Program p;
  p.Type(" CLS\rFILES\r");
  EXPECT_TRUE(test_support::MatchesGolden(p.Screenshot(), "files"));
}

}  // namespace
