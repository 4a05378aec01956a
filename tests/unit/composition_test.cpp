// An input method's composition at the game's prompt (platform/desk.h's
// Composition): drawn at the text cursor over the picture, in the Kanji
// ROM's glyphs, never into the game's screen, and gone without a trace when
// it ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kanji_rom.h"
#include "support/golden.h"
#include "support/program.h"

namespace {

using platform::Rgb;
using platform::Surface;
using test_support::Program;

constexpr Rgb kInk = platform::CompositionOverlay::kInk, kPaper = platform::CompositionOverlay::kPaper;

// Kanji, kana, a half-width letter and katakana, and a character code page
// 932 lacks; the two kana being converted.
constexpr const char* kComposing = "漢字かなAｱ😀";
constexpr int kTargetBegin = 2, kTargetEnd = 4;

::testing::AssertionResult SamePixels(const Surface& a, const Surface& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) {
    return ::testing::AssertionFailure() << "sizes differ: " << a.Width() << "x" << a.Height() << " and "
                                         << b.Width() << "x" << b.Height();
  }
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      if (a.Pixel(x, y) != b.Pixel(x, y)) return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

// Switched on and at the "OK" prompt, the cursor block showing.
struct AtPrompt : Program {
  explicit AtPrompt(const platform::DisplayOptions& display = {}) : Program(display) {
    Type(" ");
    platform.Advance(1000);
    platform.Pump();
  }
  void Compose(const std::string& utf8, int target_begin, int target_end) {
    platform.Compose(utf8, target_begin, target_end);
    platform.Pump();
  }
  // Whether what the desk has put on the screen is what the window shows:
  // whether it put every pixel that changed. (The loop presents a batch of
  // events before it waits for the next; the script's last batch is put
  // here.)
  ::testing::AssertionResult PutAsShown() {
    platform.Present();
    return SamePixels(platform.PutPixels(MainWindow()), platform.WindowPixels(MainWindow()));
  }
};

TEST(Composition, AtThePromptMatchesItsGoldenImagesAt1xAnd2x) {
  const struct {
    int scale;
    const char* golden;
  } cases[] = {{1, "composition"}, {2, "composition-2x"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.golden);
    AtPrompt p({c.scale, false});
    ASSERT_TRUE(p.MainWindow().CursorVisible());
    p.Compose(kComposing, kTargetBegin, kTargetEnd);
    EXPECT_TRUE(test_support::MatchesGolden(p.platform.WindowPixels(p.MainWindow()), c.golden));
  }
}

// Each character's glyph, one 8-dot column a Shift-JIS byte, from the
// cursor's cell on: ink on paper, paper on ink in the target segment, the
// bottom row underlined throughout.
TEST(Composition, EachCharacterIsItsKanjiRomGlyphAtTheCursor) {
  AtPrompt p;
  const int x0 = p.MainWindow().CursorX(), y0 = p.MainWindow().CursorY();
  p.Compose(kComposing, kTargetBegin, kTargetEnd);
  const Surface shot = p.Screenshot();
  const struct {
    const char* what;
    int column;  // the character's first 8-dot column
    const std::uint16_t* glyph;
    int width;
    bool target;
  } cells[] = {
      {"漢", 0, platform::FullWidthGlyph(0x8A, 0xBF), 16, false},
      {"字", 2, platform::FullWidthGlyph(0x8E, 0x9A), 16, false},
      {"か", 4, platform::FullWidthGlyph(0x82, 0xA9), 16, true},
      {"な", 6, platform::FullWidthGlyph(0x82, 0xC8), 16, true},
      {"A", 8, platform::HalfWidthGlyph('A'), 8, false},
      {"ｱ", 9, platform::HalfWidthGlyph(0xB1), 8, false},
      {"😀 as ?", 10, platform::HalfWidthGlyph('?'), 8, false},
  };
  for (const auto& c : cells) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(c.glyph, nullptr);
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < c.width; ++x) {
        const bool dot = y == 15 || ((c.glyph[y] >> (c.width - 1 - x)) & 1);
        const Rgb want = dot != c.target ? kInk : kPaper;
        ASSERT_EQ(shot.Pixel(x0 + c.column * 8 + x, y0 + y), want) << "dot (" << x << ", " << y << ")";
      }
    }
  }
  // Nothing past the last column: the game's own (blank) screen.
  for (int y = 0; y < 16; ++y) EXPECT_EQ(shot.Pixel(x0 + 11 * 8, y0 + y), 0u) << y;
}

// However a composition goes, what the desk put on the screen is at every
// step what the window shows (the overlay's old and new rectangles were put,
// as it changed or followed the cursor, and the cursor block's), and once it
// ends it is exactly what the game drew: for a commit, what typing the
// committed keys draws.
TEST(Composition, EndingLeavesExactlyTheGamesPicture) {
  struct Step {
    const char* composing;  // nullptr: the composition stays as it is
    int target_begin, target_end;
    const char* committed = nullptr;  // then, through Desk::Text
    char key = 0;                     // then a key, moving the cursor under the composition
  };
  const struct {
    const char* what;
    std::vector<Step> steps;
    std::string typed_instead;  // what the game should have been given
  } cases[] = {
      {"cancelled", {{"かんじ", 0, 3}, {"漢字", 0, 2}, {"", 0, 0}}, ""},
      {"committed", {{"ｒ", 0, 0}, {"ＲＵＮ", 0, 3}, {"", 0, 0, "ＲＵＮ"}}, "RUN"},
      {"shortened, then committed", {{"ふぁいるず", 0, 5}, {"ＦＩ", 1, 2}, {"", 0, 0, "ＦＩ"}}, "FI"},
      {"following the cursor",
       {{"かな", 0, 2, nullptr, 'C'}, {nullptr, 0, 0, nullptr, char(platform::kBackspace)}, {"", 0, 0}},
       "C\b"},
  };
  for (const auto& c : cases) {
    for (int scale : {1, 2}) {
      SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(scale) + "x");
      AtPrompt composed({scale, false}), typed({scale, false});
      const platform::DeskWindow& window = composed.MainWindow();
      for (const Step& step : c.steps) {
        SCOPED_TRACE(step.composing ? step.composing : "(a key)");
        if (step.composing) composed.platform.Compose(step.composing, step.target_begin, step.target_end);
        if (step.committed) composed.platform.Commit(step.committed);
        if (step.key) composed.platform.Key(static_cast<std::uint8_t>(step.key));
        composed.platform.Pump();
        EXPECT_TRUE(composed.PutAsShown());
      }
      typed.Type(c.typed_instead);
      EXPECT_FALSE(window.Composing());
      EXPECT_TRUE(SamePixels(composed.Screenshot(), typed.Screenshot()));
      EXPECT_TRUE(SamePixels(composed.platform.WindowPixels(window), typed.platform.WindowPixels(typed.MainWindow())));
    }
  }
}

// The cursor block gives way to the composition whatever the blink's phase,
// the blink going on unseen, and is back in its phase when it ends.
TEST(Composition, HidesTheCursorBlockWhileItShows) {
  const struct {
    const char* what;
    int before_ms;  // past the first blink, before composing
    int during_ms;  // then composing this long
  } cases[] = {
      {"started with the block shown, ended with it hidden", 0, 500},
      {"started with the block hidden, ended with it shown", 500, 500},
      {"through several blinks", 0, 1250},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AtPrompt p;
    const platform::DeskWindow& window = p.MainWindow();
    const int x = window.CursorX(), y = window.CursorY();
    p.platform.Advance(c.before_ms);
    p.Compose("あ", 0, 0);
    for (int ms = 0; ms < c.during_ms; ms += 250) {
      p.platform.Advance(250);
      p.platform.Pump();
      EXPECT_FALSE(window.View().cursor_visible) << ms;
      // The cell's top-left dot, blank in あ: paper, where the block is white.
      EXPECT_EQ(p.Screenshot().Pixel(x, y), kPaper) << ms;
      EXPECT_TRUE(p.PutAsShown()) << ms;
    }
    p.Compose("", 0, 0);
    EXPECT_EQ(window.View().cursor_visible, window.CursorVisible());
    // The block is white over the blank screen.
    EXPECT_EQ(p.Screenshot().Pixel(x, y), window.CursorVisible() ? test_support::kWhite : 0u);
    EXPECT_TRUE(p.PutAsShown());
  }
}

}  // namespace
