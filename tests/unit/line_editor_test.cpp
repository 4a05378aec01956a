// The line editor as the player meets it: typing a tile number at the move
// prompt, whose text ends at column 42 of row 13.
#include "input/line_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/program.h"

namespace {

using test_support::CellColour;
using test_support::RowText;

constexpr int kPromptRow = 13;
constexpr int kPromptEnd = 42;
const std::string kPrompt = "何番を動かす?(1-15,[Enter],[BS],[G]iveUp):";
using test_support::kYellow;

class LineEditorAtMovePrompt : public ::testing::Test {
 protected:
  void SetUp() override {
    program.Type(" ");      // boots to the "OK" prompt
    program.Type("RUN\r");  // deals a game
    program.Type("x");      // shows the board and the move prompt
  }

  const platform::Surface& Image() { return program.MainWindow().Image(); }
  LineEditor& Editor() { return program.form.Editor(); }
  int CursorCol() { return (program.MainWindow().CursorX() - 4) / 8; }
  int CursorRow() { return program.MainWindow().CursorY() / 16; }

  test_support::Program program;
};

TEST_F(LineEditorAtMovePrompt, EchoesAfterThePromptAndBackspaceErasesOneCell) {
  program.Type("1a 2");  // only digits are taken at the move prompt
  EXPECT_EQ(Editor().EditBuffer(), "12");
  EXPECT_EQ(RowText(Image(), kPromptRow), kPrompt + "12");
  EXPECT_EQ(CellColour(Image(), kPromptEnd, kPromptRow), kYellow);
  EXPECT_EQ(CellColour(Image(), kPromptEnd + 1, kPromptRow), kYellow);
  EXPECT_EQ(CursorCol(), kPromptEnd + 2);
  EXPECT_EQ(CursorRow(), kPromptRow);

  program.Type("\b");
  EXPECT_EQ(Editor().EditBuffer(), "1");
  EXPECT_EQ(RowText(Image(), kPromptRow), kPrompt + "1");
  EXPECT_EQ(CellColour(Image(), kPromptEnd + 1, kPromptRow), 0u);
  EXPECT_EQ(CursorCol(), kPromptEnd + 1);
  EXPECT_EQ(CursorRow(), kPromptRow);
}

TEST_F(LineEditorAtMovePrompt, BackspaceOnAnEmptyLineChangesNothing) {
  program.Type("1\b");  // a line typed and erased again is empty too
  const platform::Surface before = Image();
  const int cursor_x = program.MainWindow().CursorX(), cursor_y = program.MainWindow().CursorY();

  program.Type("\b\b");
  EXPECT_EQ(Editor().EditBuffer(), "");
  EXPECT_EQ(RowText(Image(), kPromptRow), kPrompt);
  EXPECT_TRUE(std::equal(before.Pixels(), before.Pixels() + before.Width() * before.Height(),
                         Image().Pixels()));
  EXPECT_EQ(program.MainWindow().CursorX(), cursor_x);
  EXPECT_EQ(program.MainWindow().CursorY(), cursor_y);
}

TEST_F(LineEditorAtMovePrompt, LineLongerThanTheScreenKeepsGrowingAndIsCutOff) {
  std::string digits;
  for (int i = 0; i < 10; ++i) digits += "1234567890";
  program.Type(digits);
  EXPECT_EQ(Editor().EditBuffer(), digits);
  // Columns 42-78 are whole on screen; what lies past them is cut off.
  const std::string shown = RowText(Image(), kPromptRow);
  EXPECT_EQ(shown.substr(0, kPrompt.size() + 37), kPrompt + digits.substr(0, 37));
  EXPECT_EQ(CursorCol(), kPromptEnd + 100);

  program.Type("\b");
  EXPECT_EQ(Editor().EditBuffer(), digits.substr(0, 99));
  EXPECT_EQ(RowText(Image(), kPromptRow), shown);
  EXPECT_EQ(CursorCol(), kPromptEnd + 99);
}

}  // namespace
