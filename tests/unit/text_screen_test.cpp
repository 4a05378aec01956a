#include "screen/text_screen.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/compose.h"
#include "frontends/headless/headless_platform.h"
#include "platform/kanji_rom.h"
#include "platform/text_codec.h"

namespace {

using platform::MakeRgb;
using platform::Rect;
using platform::Rgb;
using platform::Surface;

constexpr Rgb kWhite = MakeRgb(255, 255, 255);
// Whatever was on the surface before; black would hide a missing background.
constexpr Rgb kOldInk = MakeRgb(0x12, 0x34, 0x56);

std::string Sjis(const char* utf8) { return platform::Cp932FromUtf8(utf8); }

// A deliberately plain renderer to check the real one against: every dot of
// every character, one by one, dropping those off the surface. `pieces` are
// the characters as Shift-JIS, one or two bytes each.
void DrawExpected(Surface& s, long long x, long long y, const std::vector<std::string>& pieces,
                  Rgb colour) {
  for (const std::string& piece : pieces) {
    const auto b0 = static_cast<std::uint8_t>(piece[0]);
    const int width = 8 * static_cast<int>(piece.size());
    const std::uint16_t* glyph =
        piece.size() == 2 ? platform::FullWidthGlyph(b0, static_cast<std::uint8_t>(piece[1]))
                          : platform::HalfWidthGlyph(b0);
    for (int dy = 0; dy < 16; ++dy) {
      for (int dx = 0; dx < width; ++dx) {
        const long long px = x + dx, py = y + dy;
        if (px < 0 || py < 0 || px >= s.Width() || py >= s.Height()) continue;
        const bool dot = glyph && (glyph[dy] >> (width - 1 - dx)) & 1;
        s.FillRect(int(px), int(py), int(px) + 1, int(py) + 1, dot ? colour : 0);
      }
    }
    x += width;
  }
}

::testing::AssertionResult SamePixels(const Surface& actual, const Surface& expected) {
  for (int y = 0; y < actual.Height(); ++y) {
    for (int x = 0; x < actual.Width(); ++x) {
      if (actual.Pixel(x, y) != expected.Pixel(x, y)) {
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex
                                             << actual.Pixel(x, y) << ", expected " << expected.Pixel(x, y);
      }
    }
  }
  return ::testing::AssertionSuccess();
}

std::string Describe(const Rect& r) {
  if (r.Empty()) return "nothing";
  std::ostringstream text;
  text << "[" << r.x0 << ", " << r.x1 << ") x [" << r.y0 << ", " << r.y1 << ")";
  return text.str();
}

// A line that starts 316 pixels left of the surface: its last star straddles
// the left edge, and every star's second byte could itself start a pair, so
// only a scan from the first byte finds where the visible characters begin.
std::vector<std::string> StarsFromFarLeft() {
  std::vector<std::string> pieces{Sjis("ｱ")};
  pieces.insert(pieces.end(), 20, Sjis("★"));
  pieces.push_back(Sjis("漢"));
  pieces.push_back("y");
  return pieces;
}

// A surface that keeps the box around everything drawn into it since it was
// last asked, as a window's image tells its window.
class DamageSurface : public Surface {
 public:
  using Surface::Surface;
  Rect TakeDamage() { return std::exchange(damage_, {}); }

 private:
  void Changed(Rect area) override { damage_ = platform::Union(damage_, area); }
  Rect damage_;
};

// The main screen on a surface of the main window's image's size, with the
// main window's cursor block.
class TextScreenTest : public ::testing::Test {
 protected:
  TextScreenTest() {
    platform::WindowLayout layout;
    layout.width = layout.image_width = 640;
    layout.height = layout.image_height = 410;
    layout.cursor_block = true;
    window_ = platform_.OpenWindow(layout, events_);
    window = static_cast<platform::DeskWindow*>(window_.get());
    screen.Attach(image_, window);
    screen.ClearScreen();
    screen.SetColor(TTextColor::kWhite);
  }

  DamageSurface& image() { return image_; }
  // Fills the surface with old ink and forgets what changed so far.
  void Smudge() {
    image().FillRect(0, 0, 640, 410, kOldInk);
    image().TakeDamage();
  }
  bool CursorSeen() const { return !platform::CursorRect(window->View()).Empty(); }

  platform::HeadlessPlatform platform_;
  platform::WindowEvents events_;
  std::unique_ptr<platform::Window> window_;
  platform::DeskWindow* window;
  DamageSurface image_{640, 410};
  TTextScreen screen;
};

TEST_F(TextScreenTest, PrintMovesTheTextPositionByShiftJisBytesAndTheCursorFollows) {
  const struct {
    const char* what;
    int col, row;
    const char* text;  // UTF-8
    int want_col, want_row, cursor_x, cursor_y;
    bool cursor_seen;
  } cases[] = {
      {"empty text starts a new line", 5, 3, "", 0, 4, 4, 64, true},
      {"OK prompt", 0, 5, "OK", 2, 5, 20, 80, true},
      {"black star is two bytes", 0, 0, "★", 2, 0, 20, 0, true},
      {"multiplication sign is two bytes", 10, 1, "×", 12, 1, 100, 16, true},
      {"half-width bracket is one byte", 10, 1, "｢", 11, 1, 92, 16, true},
      {"mixed text", 8, 4, "ｱ漢A", 12, 4, 100, 64, true},
      {"half the block left of the surface", -3, 2, "AB", -1, 2, -4, 32, true},
      {"wholly left of the surface", -4, 2, "AB", -2, 2, -12, 32, false},
      {"below the window", 0, 30, "A", 1, 30, 12, 480, false},
      {"new line below the window", 7, 30, "", 0, 31, 4, 496, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    screen.ClearScreen();
    screen.Locate(c.col, c.row);
    EXPECT_EQ(window->CursorX(), 4) << "Locate must not move the cursor block";
    EXPECT_EQ(window->CursorY(), 0);
    image().TakeDamage();
    screen.Print(Sjis(c.text));
    EXPECT_EQ(screen.Col(), c.want_col);
    EXPECT_EQ(screen.Row(), c.want_row);
    EXPECT_EQ(window->CursorX(), c.cursor_x);
    EXPECT_EQ(window->CursorY(), c.cursor_y);
    EXPECT_EQ(CursorSeen(), c.cursor_seen);
    if (!*c.text) {
      EXPECT_TRUE(image().TakeDamage().Empty()) << "a new line draws nothing";
    }
  }
}

// Each case prints one text over old ink and compares the whole surface with
// the plain renderer, and what the surface reports as changed with the box
// that can be seen.
TEST_F(TextScreenTest, PrintDrawsOpaqueGlyphsClippedAtEveryEdge) {
  const struct {
    const char* what;
    int col, row;
    std::vector<std::string> pieces;
    Rect damage;
  } cases[] = {
      {"OK at its place", 0, 5, {"O", "K"}, {4, 80, 20, 96}},
      {"a space erases its cell", 3, 1, {" "}, {28, 16, 36, 32}},
      {"mixed widths", 8, 4, {Sjis("ｱ"), Sjis("漢"), "A"}, {68, 64, 100, 80}},
      {"control bytes have no glyph", 0, 0, {"\x01", "\x1b", "\x7f"}, {4, 0, 28, 16}},
      {"a lone lead byte at the end", 0, 0, {"A", "\x81"}, {4, 0, 20, 16}},
      {"a lead byte before a non-trail byte", 0, 0, {"\x81", " ", "B"}, {4, 0, 28, 16}},
      {"a pair the fonts lack", 0, 0, {"\x85\x40", "C"}, {4, 0, 28, 16}},
      {"left edge cuts a cell", -1, 0, {"A", "B"}, {0, 0, 12, 16}},
      {"left edge cuts a double-byte character", -2, 1, {Sjis("ｱ"), Sjis("★"), "B"}, {0, 16, 20, 32}},
      {"far left keeps double-byte characters whole", -40, 2, StarsFromFarLeft(), {0, 32, 36, 48}},
      {"right edge cuts a cell", 78, 2, {"A", "B", "C"}, {628, 32, 640, 48}},
      {"right edge cuts a double-byte character", 79, 3, {Sjis("★")}, {636, 48, 640, 64}},
      {"bottom row is cut to ten pixels", 0, 25, {"A", Sjis("漢")}, {4, 400, 28, 410}},
      {"row below the surface", 0, 26, {"A"}, {}},
      {"row above the surface", 5, -1, {"A"}, {}},
      {"column right of the surface", 80, 0, {"A"}, {}},
      {"columns left of the surface", -3, 0, {"A", "B"}, {}},
      {"far corner", INT_MAX - 10, INT_MIN, {"A"}, {}},
      {"far row", 0, INT_MAX, {"A"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Smudge();
    screen.Locate(c.col, c.row);
    std::string text;
    for (const std::string& piece : c.pieces) text += piece;
    screen.Print(text);

    Surface expected(640, 410);
    expected.FillRect(0, 0, 640, 410, kOldInk);
    DrawExpected(expected, 8LL * c.col + 4, 16LL * c.row, c.pieces, kWhite);
    EXPECT_TRUE(SamePixels(image(), expected));
    EXPECT_EQ(Describe(image().TakeDamage()), Describe(c.damage));
    EXPECT_EQ(screen.Col(), c.col + static_cast<int>(text.size()));
    EXPECT_EQ(screen.Row(), c.row);
  }
}

TEST_F(TextScreenTest, ColourIndicesOutsideTheTableDrawBlack) {
  const struct {
    TTextColor index;
    Rgb rgb;
  } cases[] = {
      {TTextColor::kBlack, MakeRgb(0, 0, 0)},         {TTextColor::kBlue, MakeRgb(0, 0, 255)},
      {TTextColor::kRed, MakeRgb(255, 0, 0)},         {TTextColor::kMagenta, MakeRgb(255, 0, 255)},
      {TTextColor::kGreen, MakeRgb(0, 255, 0)},       {TTextColor::kCyan, MakeRgb(0, 255, 255)},
      {TTextColor::kYellow, MakeRgb(255, 255, 0)},    {TTextColor::kWhite, MakeRgb(255, 255, 255)},
      {TTextColor{8}, 0},                             {TTextColor{-1}, 0},
      {TTextColor{INT_MAX}, 0},                       {TTextColor{INT_MIN}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<std::int32_t>(c.index));
    Smudge();
    screen.SetColor(c.index);
    screen.Locate(2, 3);
    screen.Print("W");
    Surface expected(640, 410);
    expected.FillRect(0, 0, 640, 410, kOldInk);
    DrawExpected(expected, 20, 48, {"W"}, c.rgb);
    EXPECT_TRUE(SamePixels(image(), expected));
  }
}

TEST_F(TextScreenTest, ClearScreenBlanksEverythingAndKeepsTheColour) {
  screen.SetColor(TTextColor::kYellow);
  screen.Locate(30, 20);
  Smudge();
  screen.ClearScreen();

  Surface black(640, 410);
  EXPECT_TRUE(SamePixels(image(), black));
  EXPECT_EQ(Describe(image().TakeDamage()), Describe({0, 0, 640, 410}));
  EXPECT_EQ(screen.Col(), 0);
  EXPECT_EQ(screen.Row(), 0);
  EXPECT_EQ(window->CursorX(), 4);
  EXPECT_EQ(window->CursorY(), 0);

  screen.Print("Y");
  DrawExpected(black, 4, 0, {"Y"}, MakeRgb(255, 255, 0));
  EXPECT_TRUE(SamePixels(image(), black));
}

TEST_F(TextScreenTest, ShowOkLeavesTypingBelowTheOk) {
  screen.Locate(9, 3);
  screen.ShowOk();
  Surface expected(640, 410);
  DrawExpected(expected, 4, 64, {"O", "K"}, kWhite);
  EXPECT_TRUE(SamePixels(image(), expected));
  EXPECT_EQ(screen.Col(), 0);
  EXPECT_EQ(screen.Row(), 5);
  EXPECT_EQ(window->CursorY(), 80);
}

// What the screen remembers as text is what it shows: 26 rows of 80
// columns (the last of each only partly on the surface), printed bytes where
// they can be seen, spaces elsewhere, and nothing of what falls off it.
TEST_F(TextScreenTest, RowsHoldTheTextTheScreenShows) {
  const struct {
    const char* what;
    int col, row;
    std::string text;
    int seen_row;
    std::string seen;  // the row's text, trailing spaces dropped
  } cases[] = {
      {"at the top left", 0, 0, "RUN", 0, "RUN"},
      {"further in, over the last", 2, 0, "XY", 0, "RUXY"},
      {"a space erases", 1, 0, " ", 0, "R XY"},
      {"the last row, partly on the surface", 3, 25, "OK", 25, "   OK"},
      {"into the last column", 78, 1, "ABCD", 1, std::string(78, ' ') + "AB"},
      {"from left of the surface", -2, 2, "ABCD", 2, "CD"},
      {"below the surface", 0, 26, "LOST", 25, "   OK"},
      {"above the surface", 0, -1, "LOST", 0, "R XY"},
      {"right of the surface", 80, 3, "LOST", 3, ""},
  };
  ASSERT_EQ(screen.Rows().size(), 26u);
  ASSERT_EQ(screen.Rows()[0].size(), 80u);
  for (const auto& c : cases) {
    const std::uint64_t before = screen.Revision();
    screen.Locate(c.col, c.row);
    screen.Print(c.text);
    std::string row = screen.Rows()[std::size_t(c.seen_row)];
    row.erase(row.find_last_not_of(' ') + 1);
    EXPECT_EQ(row, c.seen) << c.what;
    const bool changed = c.text != "LOST";
    EXPECT_EQ(screen.Revision() != before, changed) << c.what;
  }
  const std::uint64_t before = screen.Revision();
  screen.ClearScreen();
  EXPECT_NE(screen.Revision(), before);
  for (const std::string& row : screen.Rows()) EXPECT_EQ(row, std::string(80, ' '));
}

// Guard pages come from POSIX's mmap and mprotect, which Windows lacks.
#ifndef _WIN32
// A huge text at column 0 is drawn as the 80 cells that can be seen. The
// bytes beyond them lie on pages that may not be read at all, so drawing
// them, or even looking at them, would crash this test.
TEST_F(TextScreenTest, BytesRightOfTheSurfaceAreNeverTouched) {
  constexpr std::size_t kLength = 100000;
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const std::size_t mapped = (kLength + page - 1) / page * page;
  void* base = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(base, MAP_FAILED);
  auto* bytes = static_cast<char*>(base);
  std::memset(bytes, 'M', page);
  ASSERT_EQ(mprotect(bytes + page, mapped - page, PROT_NONE), 0);

  Smudge();
  screen.Print(std::string_view(bytes, kLength));
  EXPECT_EQ(screen.Col(), static_cast<int>(kLength));
  EXPECT_EQ(Describe(image().TakeDamage()), Describe({4, 0, 640, 16}));
  Surface expected(640, 410);
  expected.FillRect(0, 0, 640, 410, kOldInk);
  DrawExpected(expected, 4, 0, std::vector<std::string>(80, "M"), kWhite);
  EXPECT_TRUE(SamePixels(image(), expected));
  munmap(base, mapped);
}
#endif

}  // namespace
