// The monitor's glass as the desk shows it: the golden screens with the
// look, F2 switching it without the game seeing a key, the help window
// under it too, and pieces put on the screen that join without a seam.
#include "platform/crt_look.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/golden.h"
#include "support/program.h"
#include "support/capabilities.h"

namespace {

using platform::DeskWindow;
using platform::HeadlessPlatform;
using platform::Rgb;
using platform::Surface;
using test_support::MatchesGolden;
using test_support::Program;

platform::DisplayOptions Display(int scale, bool crt) {
  platform::DisplayOptions display;
  display.scale = scale;
  display.crt = crt;
  return display;
}

// A 1x picture with every pixel an N x N block: the plain look.
Surface Enlarged(const Surface& image, int n) {
  Surface big(image.Width() * n, image.Height() * n);
  for (int y = 0; y < big.Height(); ++y) {
    for (int x = 0; x < big.Width(); ++x) big.Pixels()[std::size_t(y) * big.Width() + x] = image.Pixel(x / n, y / n);
  }
  return big;
}

// The pixels in which two pictures differ; -1 when their sizes do.
long Differing(const Surface& a, const Surface& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return -1;
  long n = 0;
  for (int i = 0; i < a.Width() * a.Height(); ++i) n += a.Pixels()[i] != b.Pixels()[i];
  return n;
}

// Every block's scanline rows have half the colour of its first row: the
// look is on for the whole window.
void ExpectScanlines(const Surface& shot, int scale, const std::string& what) {
  const int first_dark = scale - platform::CrtScanlineRows(scale);
  long lit = 0;
  for (int y = 0; y < shot.Height(); y += scale) {
    for (int x = 0; x < shot.Width(); ++x) {
      const Rgb top = shot.Pixel(x, y);
      lit += top != 0;
      for (int row = first_dark; row < scale; ++row) {
        ASSERT_EQ(shot.Pixel(x, y + row), (top >> 1) & 0x7F7F7Fu) << what << ": (" << x << ", " << y + row << ")";
      }
    }
  }
  EXPECT_GT(lit, 0) << what << ": nothing lit";
}

// The screen after `keys`, at 2x and 3x under the glass, is the golden
// image NAME-crt-Nx.png, and has the look: not the plain blocks, and dark
// rows in every block.
void ExpectGlassGoldens(const std::string& keys, const std::string& name) {
  for (int scale : {2, 3}) {
    SCOPED_TRACE(std::to_string(scale) + "x");
    Program p(Display(scale, true));
    p.Type(keys);
    const Surface& shot = p.platform.PutPixels(p.MainWindow());
    EXPECT_TRUE(MatchesGolden(shot, name + "-crt-" + std::to_string(scale) + "x"));
    EXPECT_GT(Differing(shot, Enlarged(p.Screenshot(), scale)), 0);
    ExpectScanlines(shot, scale, name);
  }
}

TEST(CrtLook, TitleMatchesItsGoldenImagesAt2xAnd3x) {
  if (!test_support::kCp932) GTEST_SKIP() << "no code page 932 in this host's codec";
  ExpectGlassGoldens("", "title");
}
TEST(CrtLook, BoardMatchesItsGoldenImagesAt2xAnd3x) { ExpectGlassGoldens(" RUN\rx", "board"); }

// F2 at the prompt: the screen takes the look, the very pixels of the same
// screen started with it, and plain blocks again after F2 once more; the
// line typed around the two F2s holds only the letters.
TEST(CrtLook, F2SwitchesTheLookAndTheGameSeesNoKey) {
  Program p(Display(2, false)), started_with_it(Display(2, true));
  p.Type(" A");
  started_with_it.Type(" A");
  p.platform.CrtKey();
  p.platform.Pump();
  EXPECT_TRUE(p.platform.Crt());
  EXPECT_EQ(Differing(p.platform.PutPixels(p.MainWindow()),
                      started_with_it.platform.PutPixels(started_with_it.MainWindow())),
            0);
  p.Type("B");
  p.platform.CrtKey();
  p.platform.Pump();
  p.Type("C");
  EXPECT_FALSE(p.platform.Crt());
  EXPECT_EQ(test_support::RowText(p.Screenshot(), 6), "ABC");
  EXPECT_EQ(Differing(p.platform.PutPixels(p.MainWindow()), Enlarged(p.Screenshot(), 2)), 0);
}

// At 1x a dot has no rows to spare: --crt and F2 change no pixel.
TEST(CrtLook, ChangesNothingAt1x) {
  Program p(Display(1, true));
  EXPECT_EQ(Differing(p.platform.PutPixels(p.MainWindow()), p.Screenshot()), 0);
  p.platform.CrtKey();
  p.Type(" ");
  EXPECT_EQ(Differing(p.platform.PutPixels(p.MainWindow()), p.Screenshot()), 0);
}

// The help window is under the same glass, and F2 there switches it for
// every window.
TEST(CrtLook, TheHelpWindowTakesItAndF2ThereSwitchesIt) {
  Program p(Display(2, false));
  std::optional<Surface> plain, plain_1x, glass;
  int calls = 0;
  p.platform.on_modal_idle = [&](HeadlessPlatform& platform) {
    const DeskWindow& help = *platform.Topmost();
    if (++calls == 1) {
      plain = platform.PutPixels(help);
      plain_1x = platform.Screenshot(help);
      platform.CrtKey();
      platform.Advance(1);  // so that the script runs out once more with the window open
    } else if (calls == 2) {
      glass = platform.PutPixels(help);
    }
  };
  p.Type(" HELP\r");
  p.platform.on_modal_idle = nullptr;
  ASSERT_TRUE(plain && glass);
  EXPECT_EQ(Differing(*plain, Enlarged(*plain_1x, 2)), 0);
  ExpectScanlines(*glass, 2, "help window");
  ExpectScanlines(p.platform.PutPixels(p.MainWindow()), 2, "main window after the help window");
}

// What the desk put on the screen piece by piece, the parts that changed,
// must be what the window shows composed whole: a lit dot's light reaches a
// pixel beyond its block, so the piece around a change must reach as far.
// Typed text, the blinking cursor (a lit block beside dark ones), the board,
// and F2 on the way.
TEST(CrtLook, PiecesPutOnTheScreenJoinWithoutASeam) {
  for (int scale : {2, 3}) {
    Program p(Display(scale, true));
    const struct Step {
      const char* what;
      std::function<void(HeadlessPlatform&)> act;
    } steps[] = {
        {"boot", [](auto& pl) { pl.Type(" "); }},
        {"the cursor on", [](auto& pl) { pl.Advance(1000); }},
        {"typed at the prompt", [](auto& pl) { pl.Type("RU"); }},
        {"the cursor off", [](auto& pl) { pl.Advance(500); }},
        {"erased", [](auto& pl) { pl.Type("\bUN\r"); }},
        {"the board", [](auto& pl) { pl.Type("x"); }},
        {"a move typed", [](auto& pl) { pl.Type("1"); }},
        {"F2 off, then a blink", [](auto& pl) {
           pl.CrtKey();
           pl.Advance(500);
         }},
        {"F2 on, then a blink", [](auto& pl) {
           pl.CrtKey();
           pl.Advance(500);
         }},
        {"a move made", [](auto& pl) { pl.Type("\b5\r"); }},
        {"given up", [](auto& pl) { pl.Type("G"); }},
    };
    for (const Step& step : steps) {
      SCOPED_TRACE(std::string(step.what) + " at " + std::to_string(scale) + "x");
      step.act(p.platform);
      p.platform.Pump();
      ASSERT_EQ(Differing(p.platform.PutPixels(p.MainWindow()), p.platform.WindowPixels(p.MainWindow())), 0);
    }
  }
}

}  // namespace
