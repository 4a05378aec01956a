// What the desk says of the screen (platform/speech.h), as the in-memory
// front end hears it: the program played key by key, each key a batch of
// its own, and every utterance of the case compared line by line.
#include "platform/speech.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/text_codec.h"
#include "support/program.h"

namespace {

using platform::Language;
using platform::SpokenLine;
using test_support::Program;

// A board one move from many: the blank on row 2, column 3.
constexpr std::array<std::int32_t, 16> kBoard = {1, 2, 3, 4, 5, 6, 0, 8, 9, 10, 7, 11, 13, 14, 15, 12};

enum class Start { kTitle, kPrompt, kBoard };

void StartAt(Program& p, Start start) {
  p.platform.Pump();
  if (start == Start::kTitle) return;
  p.Type(" ");
  if (start == Start::kPrompt) return;
  p.Type("RUN\r");
  p.form.Game().Arrange(kBoard);
  p.Type(" ");
}

// Types `keys` one batch each and returns every utterance they made, its
// lines joined by " | ", one string an utterance.
std::vector<std::string> Heard(Program& p, const std::string& keys) {
  const std::size_t before = p.platform.said.size();
  for (char key : keys) p.Type(std::string(1, key));
  std::vector<std::string> heard;
  for (std::size_t i = before; i < p.platform.said.size(); ++i) {
    std::string text = p.platform.said[i].Text();
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) text.replace(at, 1, " | ");
    heard.push_back(text);
  }
  return heard;
}

// The title's "～" is one character code pages disagree on: the C library
// under the tests in WebAssembly has none for it, and the screen shows "?".
// The expected text has it as this host puts it on the screen.
std::string AsTheHostShows(std::string text) {
  const std::string tilde = "～", read = platform::UnicodeOfRow(platform::Cp932FromUtf8(tilde));
  for (std::size_t at = text.find(tilde); at != std::string::npos; at = text.find(tilde, at + read.size())) {
    text.replace(at, tilde.size(), read);
  }
  return text;
}

struct Case {
  const char* what;
  Language language;
  Start start;
  std::string keys;  // empty: what the start itself said last
  std::vector<std::string> heard;
};

// The title screen's rows, as heard before the hint of what the prompt takes.
const std::string kTitleRows =
    "このプログラムは、1970年代末からの 8bit ｢マイクロコンピューター｣ | "
    "略称｢マイコン｣と呼ばれた時代の文字だけで作られたプログラムをその | "
    "雰囲気のまま再現したものです。当然マウス操作はなく、キー入力のみ | "
    "の操作になります。これは、1983年頃、漢ROM内蔵の雰囲気です。 | "
    "このゲームは、４×４マスで、１～15を並び替える [15パズル] です。 | "
    "★ [H]+[E]+[L]+[P]+[Enter]で表示されるヘルプを参照して下さい。★ | "
    "Hit Any key to Swith-On Uzu-BASIC Mode! | uzu15 - the 15 puzzle in Uzu-BASIC (C) 2026 the uzu15 project | ";

const Case kCases[] = {
    {"the title, top to bottom, then what the prompt takes", Language::kEnglish, Start::kTitle, "",
     {kTitleRows + "Press any key."}},
    {"the title's hint in Japanese", Language::kJapanese, Start::kTitle, "",
     {kTitleRows + "何かキーを押してください。"}},
    {"a key boots the machine: the boot screen and the OK prompt's hint", Language::kEnglish, Start::kTitle, " ",
     {"Recongnized FD Drive 320Kbyte type | UZU-1100 computer CPU:z80 + Kanji ROM Hazamura products Co. | "
      "Uzu-BASIC Version 1.0 (C) 1983 | Date : 12/15/26 | OK | "
      "Type a command, then Enter: RUN, CLS, FILES, HELP or OFF."}},
    {"the boot screen's hint in Japanese", Language::kJapanese, Start::kTitle, " ",
     {"Recongnized FD Drive 320Kbyte type | UZU-1100 computer CPU:z80 + Kanji ROM Hazamura products Co. | "
      "Uzu-BASIC Version 1.0 (C) 1983 | Date : 12/15/26 | OK | 命令を入力してEnter。RUN、CLS、FILES、HELP、OFF。"}},
    {"typing at the OK prompt adds nothing to the key echo", Language::kEnglish, Start::kPrompt, "RUX", {}},
    {"Backspace says what it erased", Language::kEnglish, Start::kPrompt, "RU\b", {"U erased."}},
    {"Backspace in Japanese", Language::kJapanese, Start::kPrompt, "RU\b", {"Uを消しました。"}},
    {"RUN announces the game", Language::kEnglish, Start::kPrompt, "RUN\r",
     {"15 puzzle ----- Hit Any Key to Start ! | Press any key."}},
    {"a wrong command: the error and the prompt again", Language::kEnglish, Start::kPrompt, "X\r",
     {"Syntax Error | OK | Type a command, then Enter: RUN, CLS, FILES, HELP or OFF."}},
    {"CLS leaves a clear screen", Language::kEnglish, Start::kPrompt, "CLS\r",
     {"The screen is clear. | Type a command, then Enter: RUN, CLS, FILES, HELP or OFF."}},
    {"the board after RUN: four rows of numbers, the blank named", Language::kEnglish, Start::kBoard, "",
     {"☆★☆★ 15パズル ★☆★☆ | 1 2 3 4 | 5 6 blank 8 | 9 10 7 11 | 13 14 15 12 | "
      "何番を動かす?(1-15,[Enter],[BS],[G]iveUp): | "
      "Type the number of a tile in line with the blank, then Enter; G gives up."}},
    {"the board in Japanese", Language::kJapanese, Start::kBoard, "",
     {"☆★☆★ 15パズル ★☆★☆ | 1 2 3 4 | 5 6 空き 8 | 9 10 7 11 | 13 14 15 12 | "
      "何番を動かす?(1-15,[Enter],[BS],[G]iveUp): | 空きと同じ行か列の番号を入力してEnter。Gで降参。"}},
    {"a move: what moved and where the blank is", Language::kEnglish, Start::kBoard, "7\r",
     {"7 moved up. The blank is now at row 3, column 3."}},
    {"a move sideways", Language::kEnglish, Start::kBoard, "8\r", {"8 moved left. The blank is now at row 2, column 4."}},
    {"a move of two tiles", Language::kEnglish, Start::kBoard, "15\r",
     {"15 moved up, and 1 more with it. The blank is now at row 4, column 3."}},
    {"a move in Japanese", Language::kJapanese, Start::kBoard, "7\r", {"7が上へ動きました。空きは3行3列です。"}},
    {"an unmovable entry: nothing moved, though the screen says nothing", Language::kEnglish, Start::kBoard, "1\r",
     {"Nothing moved."}},
    {"an unmovable entry in Japanese", Language::kJapanese, Start::kBoard, "16\r", {"動きませんでした。"}},
    {"a digit at the move prompt adds nothing", Language::kEnglish, Start::kBoard, "12", {}},
    {"giving up: the question and what it takes", Language::kEnglish, Start::kBoard, "G",
     {"もう一度挑戦しますか[Y]es or [N]o ? | Y or N."}},
    {"OFF says nothing of a screen that is gone", Language::kEnglish, Start::kPrompt, "OFF\r", {}},
};

TEST(SpeechTest, SaysWhatEachStepOfAGameChanges) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Program p({}, c.language);
    StartAt(p, c.start);
    if (c.keys.empty()) {
      ASSERT_FALSE(p.platform.said.empty());
      std::vector<std::string> last = {p.platform.said.back().Text()};
      std::string& text = last[0];
      for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) text.replace(at, 1, " | ");
      ASSERT_EQ(c.heard.size(), 1u);
      EXPECT_EQ(last[0], AsTheHostShows(c.heard[0]));
    } else {
      EXPECT_EQ(Heard(p, c.keys), c.heard);
    }
  }
}

// HELP: the help window's text when it opens, without its frame and with
// no prompt's hint; back on the monitor, the OK it left and the hint.
TEST(SpeechTest, HelpIsReadWhenItOpensAndTheMonitorAfter) {
  for (Language language : {Language::kEnglish, Language::kJapanese}) {
    Program p({}, language);
    StartAt(p, Start::kPrompt);
    const std::vector<std::string> heard = Heard(p, "HELP\r");
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_TRUE(heard[0].starts_with("15 パズル の ヘルプ メニュー 設定:1985年頃 × | ")) << heard[0];
    EXPECT_NE(heard[0].find("なお、ここだけ マウスクリック 可能"), std::string::npos) << heard[0];
    EXPECT_NE(heard[0].find("OK"), std::string::npos) << heard[0];
    for (const char* frame : {"┃", "━", "┏"}) EXPECT_EQ(heard[0].find(frame), std::string::npos) << heard[0];
    EXPECT_EQ(heard[0].find("Enter:"), std::string::npos) << heard[0];
    EXPECT_EQ(heard[1], language == Language::kEnglish
                            ? "OK | Type a command, then Enter: RUN, CLS, FILES, HELP or OFF."
                            : "OK | 命令を入力してEnter。RUN、CLS、FILES、HELP、OFF。");
  }
}

// The screen's own texts keep their languages, so that a Japanese voice
// reads the Japanese: Latin words English, kana and kanji Japanese, digits
// and marks with the run they stand in.
TEST(SpeechTest, SplitsALineIntoRunsOfOneLanguage) {
  using platform::SpokenRun;
  constexpr Language en = Language::kEnglish, ja = Language::kJapanese;
  const struct {
    const char* line;
    SpokenLine runs;
  } cases[] = {
      {"Uzu-BASIC Version 1.0 (C) 1983", {{"Uzu-BASIC Version 1.0 (C) 1983", en}}},
      {"1 2 3 4", {{"1 2 3 4", en}}},
      {"☆★☆★ 15パズル ★☆★☆", {{"☆★☆★ 15パズル ★☆★☆", ja}}},
      {"からの 8bit ｢マイク", {{"からの ", ja}, {"8bit ", en}, {"｢マイク", ja}}},
      {"★ [H]+[Enter]で表示", {{"★ [H]+[Enter]", en}, {"で表示", ja}}},
      {"もう一度挑戦しますか[Y]es or [N]o ?", {{"もう一度挑戦しますか[", ja}, {"Y]es or [N]o ?", en}}},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::SplitLanguages(c.line), c.runs) << c.line;
}

// Nothing but what the screen shows is read from it: a run of Japanese in
// the title is marked Japanese, the board row's word is in the player's
// language.
TEST(SpeechTest, MarksTheLanguageOfEachRun) {
  Program p({}, Language::kJapanese);
  StartAt(p, Start::kBoard);
  const platform::Utterance& board = p.platform.said.back();
  ASSERT_GE(board.lines.size(), 3u);
  EXPECT_EQ(board.lines[0], (SpokenLine{{"☆★☆★ 15パズル ★☆★☆", Language::kJapanese}}));
  EXPECT_EQ(board.lines[2], (SpokenLine{{"5 6 空き 8", Language::kJapanese}}));
}

// The spoken text may say more than the screen, never change it: an
// unmovable entry leaves the very rows a fresh prompt shows.
TEST(SpeechTest, AnUnmovableEntryLeavesTheScreenAsItWas) {
  Program p;
  StartAt(p, Start::kBoard);
  const std::vector<std::string> before = p.form.Screen().Rows();
  p.Type("1\r");
  EXPECT_EQ(p.form.Screen().Rows(), before);
  EXPECT_EQ(p.platform.said.back().Text(), "Nothing moved.");
}

// A window's whole text, as a reader asks for it: the rows in Unicode with
// the frames as spaces, the rows' trailing blanks and the blank rows around
// the text gone, the blank rows inside it kept; the desk hands each window's
// rows to the front end.
TEST(SpeechTest, GivesAWindowsWholeTextWhenAsked) {
  const struct {
    const char* what;
    std::vector<std::string> rows;  // UTF-8, stored as the screen does
    std::string text;
  } cases[] = {
      {"blank rows around dropped, inside kept", {"", "  ", "A  ", "", "B", "", "   "}, "A\n\nB"},
      {"frames as spaces", {"┏━━┓", "┃ 1│ 2┃", "┗━━┛"}, "  1  2"},
      {"Japanese as it stands", {"  15 パズル の ヘルプ  "}, "  15 パズル の ヘルプ"},
      {"nothing written", {"", "    "}, ""},
  };
  for (const auto& c : cases) {
    std::vector<std::string> rows;
    for (const std::string& row : c.rows) rows.push_back(platform::Cp932FromUtf8(row));
    EXPECT_EQ(platform::ScreenText(rows), c.text) << c.what;
  }

  Program p;
  StartAt(p, Start::kBoard);
  ASSERT_FALSE(p.MainWindow().Rows().empty());
  const std::string text = platform::ScreenText(p.MainWindow().Rows());
  EXPECT_NE(text.find("\n      5  6     8\n"), std::string::npos) << text;
}

// While the port has no listener nothing is said (nor worked out); one
// that comes later hears the whole screen it finds, and nothing of what
// happened before it came: here a move.
TEST(SpeechTest, SaysNothingUntilSomeoneListensThenTheWholeScreen) {
  Program p;
  p.platform.listens = false;
  p.platform.said.clear();  // the title, while the port still listened
  StartAt(p, Start::kBoard);
  p.Type("7\r");
  EXPECT_TRUE(p.platform.said.empty());
  p.platform.listens = true;
  p.platform.Pump();
  ASSERT_EQ(p.platform.said.size(), 1u);
  std::string heard = p.platform.said[0].Text();
  for (std::size_t at = heard.find('\n'); at != std::string::npos; at = heard.find('\n', at)) heard.replace(at, 1, " | ");
  EXPECT_EQ(heard,
            "☆★☆★ 15パズル ★☆★☆ | 1 2 3 4 | 5 6 7 8 | 9 10 blank 11 | 13 14 15 12 | "
            "何番を動かす?(1-15,[Enter],[BS],[G]iveUp): | "
            "Type the number of a tile in line with the blank, then Enter; G gives up.");
  // From then on, as ever: typing adds nothing.
  EXPECT_TRUE(Heard(p, "2").empty());
}

}  // namespace
