// The rules of the shared layer under every front end (platform/desk.h),
// each checked once through the in-memory front end, which hands events to
// the layer as the real ones do: key downs and typed text, pointer presses,
// moves and releases in window pixels, a window manager's close, the end of
// the session.
#include "platform/desk.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontends/headless/headless_platform.h"
#include "platform/timer_queue.h"
#include "support/capabilities.h"

namespace {

using platform::DeskWindow;
using platform::HeadlessPlatform;
using platform::Rect;
using At = platform::HeadlessPort::At;

// What a window was told, in order: "k<char>", "m<x>,<y>", "c" (a click).
struct Log : platform::WindowEvents {
  void OnKey(std::uint8_t key) override { text += "k" + std::string(1, char(key)) + " "; }
  void OnActivate() override { ++activations; }
  void OnMouseMove(int x, int y) override { text += "m" + std::to_string(x) + "," + std::to_string(y) + " "; }
  void OnClick() override { text += "c "; }
  std::string text;
  int activations = 0;
};

platform::WindowLayout MainLayout() {
  platform::WindowLayout layout;
  layout.width = layout.image_width = 640;
  layout.height = layout.image_height = 410;
  return layout;
}

// Shaped like the help window: an image inset by a 2-pixel bevel.
platform::WindowLayout HelpLayout() {
  platform::WindowLayout layout;
  layout.width = 376, layout.height = 208;
  layout.image_x = 2, layout.image_y = 2, layout.image_width = 372, layout.image_height = 204;
  layout.bevelled_panel = true;
  return layout;
}

struct Desktop {
  explicit Desktop(const platform::DisplayOptions& display = {}) : platform(display) { platform.Run(*main); }
  DeskWindow& Main() { return static_cast<DeskWindow&>(*main); }
  DeskWindow& Help() { return static_cast<DeskWindow&>(*help); }
  // Opens the help window modally, scripts `act` into it, then runs
  // `while_open` once that is handled, if the window is still open; the
  // help window is then closed from outside.
  void WithHelp(const std::function<void(HeadlessPlatform&)>& act, const std::function<void()>& while_open = {}) {
    int calls = 0;
    platform.on_modal_idle = [&](HeadlessPlatform& p) {
      if (++calls == 1) {
        act(p);
        p.Advance(1);  // so that the script runs out once more with the window open
      } else if (while_open) {
        while_open();
      }
    };
    platform.ShowModal(*help);
    platform.on_modal_idle = nullptr;
  }

  HeadlessPlatform platform;
  Log main_log, help_log;
  std::unique_ptr<platform::Window> main = platform.OpenWindow(MainLayout(), main_log);
  std::unique_ptr<platform::Window> help = platform.OpenWindow(HelpLayout(), help_log);
};

TEST(Desk, KeysAndThePointerReachOnlyTheTopmostWindowAndNeverTheMainOne) {
  struct Case {
    const char* what;
    bool help_open;
    std::function<void(HeadlessPlatform&)> act;
    std::string main_got, help_got;
  };
  const Case cases[] = {
      {"a key, main window alone", false, [](auto& p) { p.Key('A'); }, "kA ", ""},
      {"pointer over the main window", false, [](auto& p) { p.PointerMove(10, 10, At::kMain); }, "", ""},
      {"click on the main window", false, [](auto& p) { p.Click(10, 10, At::kMain); }, "", ""},
      {"a key with the help window open", true, [](auto& p) { p.Key('A'); }, "", "kA "},
      {"a key to the main window under it", true, [](auto& p) { p.Key('A', At::kMain); }, "", ""},
      {"pointer over the help window", true, [](auto& p) { p.PointerMove(12, 13); }, "", "m10,11 "},
      {"pointer over the main window under it", true, [](auto& p) { p.PointerMove(12, 13, At::kMain); }, "", ""},
      {"click on the main window under it", true, [](auto& p) { p.Click(12, 13, At::kMain); }, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Desktop d;
    if (c.help_open) {
      d.WithHelp(c.act);
    } else {
      c.act(d.platform);
      d.platform.Pump();
    }
    EXPECT_EQ(d.main_log.text, c.main_got);
    EXPECT_EQ(d.help_log.text, c.help_got);
  }
}

// What a key down makes, decided by the desk for every front end alike: each
// front end only names the key, its modifiers, whether it repeats and
// whether its input method is composing. A key's text is given with it only
// where the platform gives it so (a page); elsewhere it comes as Text.
TEST(Desk, AKeyDownMakesWhatTheKeyRulesSay) {
  using Name = platform::KeyStroke::Name;
  using platform::kAlt, platform::kCtrl, platform::kMeta, platform::kShift;
  using platform::KeyStroke;
  constexpr unsigned kAltGr = kCtrl | kAlt;
  struct Case {
    const char* what;
    KeyStroke press;
    std::string keys;  // what the window got
    bool full_screen = false, glass = false;
    bool taken = false;  // kept from the platform (a browser's default action)
  };
  const Case cases[] = {
      {"F11", {.name = Name::kF11}, "", true, false, true},
      {"Shift+F11", {.name = Name::kF11, .modifiers = kShift}, "", true, false, true},
      {"F11 held", {.name = Name::kF11, .repeat = true}, "", false, false, true},
      {"F11 while composing", {.name = Name::kF11, .composing = true}, "", true, false, true},
      {"Alt+Enter", {.name = Name::kEnter, .modifiers = kAlt}, "", true, false, true},
      {"Alt+Enter held", {.name = Name::kEnter, .modifiers = kAlt, .repeat = true}, "", false, false, true},
      {"Alt+Enter while composing", {.name = Name::kEnter, .modifiers = kAlt, .composing = true}, "", true, false,
       true},
      {"F2", {.name = Name::kF2}, "", false, true, true},
      {"F2 held", {.name = Name::kF2, .repeat = true}, "", false, false, true},
      {"F2 while composing", {.name = Name::kF2, .composing = true}, "", false, true, true},
      {"Shift+F2", {.name = Name::kF2, .modifiers = kShift}, "", false, false, false},
      {"Ctrl+F2", {.name = Name::kF2, .modifiers = kCtrl}, "", false, false, false},
      {"Alt+F2, a desktop's command", {.name = Name::kF2, .modifiers = kAlt}, "", false, false, false},
      {"Meta+F2", {.name = Name::kF2, .modifiers = kMeta}, "", false, false, false},
      {"Enter", {.name = Name::kEnter}, "k\r ", false, false, true},
      {"Enter held", {.name = Name::kEnter, .repeat = true}, "k\r ", false, false, true},
      {"Shift+Enter", {.name = Name::kEnter, .modifiers = kShift}, "k\r ", false, false, true},
      {"Ctrl+Enter", {.name = Name::kEnter, .modifiers = kCtrl}, "k\r ", false, false, true},
      {"Meta+Enter", {.name = Name::kEnter, .modifiers = kMeta}, "", false, false, false},
      {"Enter committing a composition", {.name = Name::kEnter, .composing = true}, "", false, false, false},
      {"Backspace", {.name = Name::kBackspace}, "k\b ", false, false, true},
      {"Backspace held", {.name = Name::kBackspace, .repeat = true}, "k\b ", false, false, true},
      {"Ctrl+Backspace", {.name = Name::kBackspace, .modifiers = kCtrl}, "k\b ", false, false, true},
      {"Alt+Backspace", {.name = Name::kBackspace, .modifiers = kAlt}, "", false, false, false},
      {"AltGr+Backspace", {.name = Name::kBackspace, .modifiers = kAltGr}, "k\b ", false, false, true},
      {"Backspace editing a composition", {.name = Name::kBackspace, .composing = true}, "", false, false, false},
      {"Escape", {.name = Name::kEscape}, "k\x1b ", false, false, true},
      {"Escape cancelling a composition", {.name = Name::kEscape, .composing = true}, "", false, false, false},
      {"Ctrl+A", KeyStroke::Letter('a', kCtrl), "k\x01 ", false, false, false},
      {"Ctrl+Shift+C", KeyStroke::Letter('c', kCtrl | kShift), "k\x03 ", false, false, false},
      {"Ctrl+H, as Backspace", KeyStroke::Letter('h', kCtrl), "k\b ", false, false, false},
      {"Ctrl+M, as Enter", KeyStroke::Letter('m', kCtrl), "k\r ", false, false, false},
      {"Ctrl+Z held", {.name = Name::kLetter, .letter = 'z', .modifiers = kCtrl, .repeat = true}, "k\x1a ", false,
       false, false},
      {"Ctrl+C while composing", {.name = Name::kLetter, .letter = 'c', .modifiers = kCtrl, .composing = true}, "",
       false, false, false},
      {"Alt+C", KeyStroke::Letter('c', kAlt), "", false, false, false},
      {"Meta+C", KeyStroke::Letter('c', kMeta), "", false, false, false},
      {"Ctrl+Alt+C, AltGr typing nothing", KeyStroke::Letter('c', kAltGr), "", false, false, false},
      {"C, its text coming on its own", KeyStroke::Letter('c'), "", false, false, false},
      {"C with its text", {.name = Name::kLetter, .letter = 'c', .text = "c"}, "kc ", false, false, true},
      {"Shift+C with its text", {.name = Name::kLetter, .letter = 'c', .text = "C", .modifiers = kShift}, "kC ",
       false, false, true},
      {"AltGr+Q typing @", {.name = Name::kLetter, .letter = 'q', .text = "@", .modifiers = kAltGr}, "k@ ", false,
       false, true},
      {"Ctrl+C with its text: the code alone", {.name = Name::kLetter, .letter = 'c', .text = "c", .modifiers = kCtrl},
       "k\x03 ", false, false, false},
      {"Alt+C with its text", {.name = Name::kLetter, .letter = 'c', .text = "c", .modifiers = kAlt}, "", false, false,
       false},
      {"Meta+1 with its text", {.text = "1", .modifiers = kMeta}, "", false, false, false},
      {"a katakana key", {.text = "\xE3\x82\xA2"}, "k\x83 ", false, false, true},
      {"a full-width R", {.text = "\xEF\xBC\xB2"}, "kR ", false, false, true},
      {"a key naming U+0000, its text to come", {.text = std::string_view("\0", 1)}, "", false, false, false},
      {"a character while composing", {.text = "a", .composing = true}, "", false, false, false},
      {"an arrow", {}, "", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Desktop d;
    d.platform.Press(c.press);
    d.platform.Pump();
    EXPECT_EQ(d.main_log.text, c.keys);
    EXPECT_EQ(d.platform.FullScreen(), c.full_screen);
    EXPECT_EQ(d.platform.Crt(), c.glass);
    ASSERT_EQ(d.platform.key_decisions.size(), 1u);
    EXPECT_EQ(d.platform.key_decisions[0].taken, c.taken);
    // A page asks before the key is handled: the same answer.
    EXPECT_EQ(platform::DecideKey(c.press).taken, c.taken);
  }
}

// Keys go only to the topmost window, F11 and F2 included; a platform whose
// keyboard is no window's (a page) has the desk give its keys to the top.
TEST(Desk, KeyDownsAndTextReachOnlyTheTopmostWindow) {
  using Name = platform::KeyStroke::Name;
  struct Case {
    const char* what;
    std::function<void(Desktop&)> act;  // with the help window open
    std::string main_got, help_got;
    bool full_screen = false, glass = false;
  };
  const Case cases[] = {
      {"Enter", [](Desktop& d) { d.platform.Press({.name = Name::kEnter}); }, "", "k\r "},
      {"Enter to the main window under it", [](Desktop& d) { d.platform.Press({.name = Name::kEnter}, At::kMain); },
       "", ""},
      {"F2", [](Desktop& d) { d.platform.Press({.name = Name::kF2}); }, "", "", false, true},
      {"F2 to the main window under it", [](Desktop& d) { d.platform.Press({.name = Name::kF2}, At::kMain); }, "",
       ""},
      {"text to the main window under it", [](Desktop& d) { d.platform.Commit("ab", At::kMain); }, "", ""},
      {"a key down of no window's",
       [](Desktop& d) { static_cast<platform::Desk&>(d.platform).KeyDown({.name = Name::kEscape}); }, "", "k\x1b "},
      {"text of no window's", [](Desktop& d) { static_cast<platform::Desk&>(d.platform).Text("ok"); }, "", "ko kk "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Desktop d;
    bool full_screen = false, glass = false;
    d.WithHelp([&](auto&) { c.act(d); }, [&] { full_screen = d.platform.FullScreen(), glass = d.platform.Crt(); });
    EXPECT_EQ(d.main_log.text, c.main_got);
    EXPECT_EQ(d.help_log.text, c.help_got);
    EXPECT_EQ(full_screen, c.full_screen);
    EXPECT_EQ(glass, c.glass);
  }
}

// Typed text is one key per character; its control characters are none, on
// every front end: the control keys make their codes as key downs, and a
// platform that also types them as characters (Windows' WM_CHAR) would
// have them twice, or make Tab and Ctrl+[ into keys.
TEST(Desk, TypedTextMakesNoControlCodes) {
  const struct {
    const char* what;
    std::string text;
    std::string keys;
  } cases[] = {
      {"letters", "run 15", "kr ku kn k  k1 k5 "},
      {"Enter, Backspace, Escape and Ctrl+A as characters", "\r\b\x1b\x01", ""},
      {"Tab, Ctrl+[ and the like", "\t\x1c\x1f", ""},
      {"DEL (Ctrl+Backspace) and a C1 control", "\x7f\xC2\x85", ""},
      {"among letters", "a\rb\x7f" "c", "ka kb kc "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Desktop d;
    d.platform.Commit(c.text);
    d.platform.Pump();
    EXPECT_EQ(d.main_log.text, c.keys);
  }
}

// A click is a left press and a left release both on the image of the same
// topmost window; moves count only over the image.
TEST(Desk, AClickIsAPressAndAReleaseBothOnTheImage) {
  struct Case {
    const char* what;
    std::function<void(HeadlessPlatform&)> act;
    std::string help_got;
  };
  const Case cases[] = {
      {"press and release on one pixel", [](auto& p) { p.Click(12, 12); }, "c "},
      {"press and release on two image pixels",
       [](auto& p) {
         p.PointerPress(12, 12);
         p.PointerRelease(300, 200);
       },
       "c "},
      {"press on the bevel, release on the image",
       [](auto& p) {
         p.PointerPress(1, 1);
         p.PointerRelease(12, 12);
       },
       ""},
      {"press on the image, release on the bevel",
       [](auto& p) {
         p.PointerPress(12, 12);
         p.PointerRelease(375, 207);
       },
       ""},
      {"release without a press", [](auto& p) { p.PointerRelease(12, 12); }, ""},
      {"pressed once, released twice",
       [](auto& p) {
         p.Click(12, 12);
         p.PointerRelease(12, 12);
       },
       "c "},
      {"moves on and off the image", [](auto& p) {
         p.PointerMove(2, 2);
         p.PointerMove(1, 2);
         p.PointerMove(373, 205);
         p.PointerMove(374, 205);
       },
       "m0,0 m371,203 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Desktop d;
    d.WithHelp(c.act);
    EXPECT_EQ(d.help_log.text, c.help_got);
  }
}

TEST(Desk, OnlyTheTopmostWindowMayBeClosedAndTheSessionsEndClosesAll) {
  {
    Desktop d;
    bool main_closed = true, help_closed = true;
    d.WithHelp([](auto& p) { p.CloseRequest(At::kMain); },
               [&] { main_closed = d.main->Closed(), help_closed = d.help->Closed(); });
    EXPECT_FALSE(main_closed);
    EXPECT_FALSE(help_closed);
    EXPECT_EQ(d.help_log.activations, 1);
  }
  {
    Desktop d;
    d.WithHelp([](auto& p) { p.SessionEnds(); });
    EXPECT_TRUE(d.help->Closed());
    EXPECT_TRUE(d.main->Closed());
  }
}

// A left press on the main window's image moves it, while it is windowed
// and nothing is over it; nowhere else.
TEST(Desk, APressOnTheMainWindowsImageDragsIt) {
  Desktop d;
  EXPECT_TRUE(d.platform.StartsDrag(d.Main(), 0, 0));
  EXPECT_TRUE(d.platform.StartsDrag(d.Main(), 639, 409));
  EXPECT_FALSE(d.platform.StartsDrag(d.Main(), 640, 100));
  bool under_help = true, on_help = true;
  d.WithHelp([](auto&) {},
             [&] {
               under_help = d.platform.StartsDrag(d.Main(), 10, 10);
               on_help = d.platform.StartsDrag(d.Help(), 10, 10);
             });
  EXPECT_FALSE(under_help);
  EXPECT_FALSE(on_help);
  d.platform.FullScreenKey();
  d.platform.Pump();
  ASSERT_TRUE(d.platform.FullScreen());
  EXPECT_FALSE(d.platform.StartsDrag(d.Main(), 640, 512));
}

std::string Describe(Rect r) {
  return std::to_string(r.x0) + "," + std::to_string(r.y0) + " " + std::to_string(r.x1 - r.x0) + "x" +
         std::to_string(r.y1 - r.y0);
}

// F11 switches the main window's full screen, also from the help window,
// which then follows the main window's scale, centred over its picture.
TEST(Desk, FullScreenIsTheMainWindowsAndTheHelpWindowFollowsItsScale) {
  Desktop d;
  const std::string windowed = Describe(d.Main().Frame());
  EXPECT_EQ(windowed, "320,307 640x410");
  std::string main_frame, help_frame;
  int main_scale = 0, help_scale = 0, main_x = -1, main_y = -1;
  d.WithHelp([](auto& p) { p.FullScreenKey(); },
             [&] {
               main_frame = Describe(d.Main().Frame());
               help_frame = Describe(d.Help().Frame());
               main_scale = d.Main().Picture().scale;
               help_scale = d.Help().Picture().scale;
               main_x = d.Main().Picture().x, main_y = d.Main().Picture().y;
             });
  // 1280 x 1024 holds 640 x 410 twice: centred, 102 rows of black above.
  EXPECT_EQ(main_frame, "0,0 1280x1024");
  EXPECT_EQ(main_scale, 2);
  EXPECT_EQ(main_x, 0);
  EXPECT_EQ(main_y, 102);
  EXPECT_EQ(help_scale, 2);
  EXPECT_EQ(help_frame, "264,304 752x416");  // (640 - 376) / 2 and 102 + (410 - 208) / 2 at 2x
  EXPECT_TRUE(d.help_log.text.empty());  // F11 makes no key

  // Off again from the main window: its frame comes back, and so does the
  // help window's size the next time one opens.
  d.platform.FullScreenKey();
  d.platform.Pump();
  EXPECT_EQ(Describe(d.Main().Frame()), windowed);
  // Moved, the window comes back where it was moved to.
  d.platform.Placed(d.Main(), {10, 20, 650, 430});
  d.platform.FullScreenKey();
  d.platform.FullScreenKey();
  d.platform.Pump();
  EXPECT_EQ(Describe(d.Main().Frame()), "10,20 640x410");
  EXPECT_EQ(d.Main().Picture().scale, 1);
  d.help.reset();
  d.help = d.platform.OpenWindow(HelpLayout(), d.help_log);
  d.WithHelp([](auto&) {}, [&] { help_frame = Describe(d.Help().Frame()); });
  EXPECT_EQ(help_frame, "452,408 376x208");
  EXPECT_TRUE(d.main_log.text.empty());
}

// The scale asked for, or the largest at which the main window takes at
// most 80% of the display; every window the same.
TEST(Desk, EveryWindowTakesTheMainWindowsScale) {
  struct Case {
    int asked;
    Rect screen;
    int scale;
  };
  const Case cases[] = {{0, {0, 0, 1280, 1024}, 1}, {0, {0, 0, 1920, 1080}, 2}, {0, {0, 0, 3840, 2160}, 4},
                        {3, {0, 0, 1280, 1024}, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Describe(c.screen) + " asked " + std::to_string(c.asked));
    HeadlessPlatform p(platform::DisplayOptions{c.asked, false});
    p.screen = c.screen;
    Log log;
    auto main = p.OpenWindow(MainLayout(), log);
    auto help = p.OpenWindow(HelpLayout(), log);
    EXPECT_EQ(static_cast<DeskWindow&>(*main).Picture().scale, c.scale);
    EXPECT_EQ(static_cast<DeskWindow&>(*help).Picture().scale, c.scale);
    const Rect frame = static_cast<DeskWindow&>(*help).Frame();
    EXPECT_EQ(frame.x1 - frame.x0, 376 * c.scale);
  }
}

// An input method's composition shows only in the topmost window, as keys
// go only there; the main window loses its composition to the help window.
TEST(Desk, ACompositionShowsOnlyInTheTopmostWindow) {
  struct Case {
    const char* what;
    bool composing_before_help;  // in the main window
    std::function<void(HeadlessPlatform&)> act;  // with the help window open
    bool main_composing, help_composing;
  };
  const Case cases[] = {
      {"to the help window", false, [](auto& p) { p.Compose("かな", 0, 2); }, false, true},
      {"to the main window under it", false, [](auto& p) { p.Compose("かな", 0, 2, At::kMain); }, false, false},
      {"begun in the main window before", true, [](auto&) {}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Desktop d;
    if (c.composing_before_help) {
      d.platform.Compose("かな", 0, 2);
      d.platform.Pump();
      ASSERT_TRUE(d.Main().Composing());
    }
    bool main_composing = false, help_composing = false;
    d.WithHelp(c.act, [&] { main_composing = d.Main().Composing(), help_composing = d.Help().Composing(); });
    EXPECT_EQ(main_composing, c.main_composing);
    EXPECT_EQ(help_composing, c.help_composing);
    EXPECT_TRUE(d.main_log.text.empty());
    EXPECT_TRUE(d.help_log.text.empty());
  }
}

// The text cursor's cell in window pixels, told to the topmost native window
// whenever it moves on the screen (the input method puts its windows there),
// and only then.
TEST(Desk, TheTextCursorIsToldToTheTopmostWindowWhenItMoves) {
  const auto cell = [](int x, int y, int scale, int top) {
    return Describe({x * scale, top + y * scale, (x + 8) * scale, top + (y + 16) * scale});
  };
  struct Step {
    const char* what;
    std::function<void(Desktop&)> act;
    std::string told;  // "" when nothing new is told
    bool to_help = false;
  };
  const Step steps[] = {
      {"time passes", [](Desktop& d) { d.platform.Advance(10); }, ""},
      {"the cursor moves", [](Desktop& d) { d.main->MoveCursor(100, 32); }, cell(100, 32, 1, 0)},
      {"the cursor stays", [](Desktop& d) { d.main->MoveCursor(100, 32); }, ""},
      {"a key", [](Desktop& d) { d.platform.Key('A'); }, ""},
      {"full screen: 2x, 102 rows of black above", [](Desktop& d) { d.platform.FullScreenKey(); },
       cell(100, 32, 2, 102)},
      {"windowed again", [](Desktop& d) { d.platform.FullScreenKey(); }, cell(100, 32, 1, 0)},
      {"the main window dragged", [](Desktop& d) { d.platform.Placed(d.Main(), {10, 20, 650, 430}); }, ""},
  };
  Desktop d;
  auto& told = d.platform.text_cursors;
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told.back().window, &d.Main());
  EXPECT_EQ(Describe(told.back().cursor), cell(0, 0, 1, 0));
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const std::size_t before = told.size();
    step.act(d);
    d.platform.Pump();
    d.platform.Present();
    if (step.told.empty()) {
      EXPECT_EQ(told.size(), before);
    } else {
      ASSERT_EQ(told.size(), before + 1);
      EXPECT_EQ(told.back().window, &d.Main());
      EXPECT_EQ(Describe(told.back().cursor), step.told);
    }
  }
  // The help window on top has its own cursor cell (at its image's corner);
  // the main window's is told again when it is back on top.
  std::string help_told;
  d.WithHelp([](auto&) {}, [&] {
    if (told.back().window == &d.Help()) help_told = Describe(told.back().cursor);
  });
  EXPECT_EQ(help_told, "2,2 8x16");
  d.platform.Present();
  EXPECT_EQ(told.back().window, &d.Main());
  EXPECT_EQ(Describe(told.back().cursor), cell(100, 32, 1, 0));
}

// What a front end asks later (an input method starting to compose): the
// cell last told, for the window it was told to and no other.
TEST(Desk, KeepsTheTextCursorItLastToldForThatWindow) {
  Desktop d;
  d.main->MoveCursor(100, 32);
  d.platform.Pump();
  d.platform.Present();
  const auto kept = [&](const platform::DeskWindow& w) {
    const std::optional<platform::Rect> cursor = d.platform.TextCursorOf(w);
    return cursor ? Describe(*cursor) : std::string("none");
  };
  EXPECT_EQ(kept(d.Main()), Describe(d.platform.text_cursors.back().cursor));
  EXPECT_EQ(kept(d.Main()), "100,32 8x16");
  std::string main_during, help_during;
  d.WithHelp([](auto&) {}, [&] {
    main_during = kept(d.Main());
    help_during = kept(d.Help());
  });
  EXPECT_EQ(main_during, "none");
  EXPECT_EQ(help_during, "2,2 8x16");
  d.platform.Present();
  EXPECT_EQ(kept(d.Main()), "100,32 8x16");
}

// At any scale, the cell at that scale.
TEST(Desk, TheTextCursorFollowsTheScale) {
  for (int scale : {1, 2, 3}) {
    SCOPED_TRACE(scale);
    Desktop d(platform::DisplayOptions{scale, false});
    d.main->MoveCursor(40, 48);
    d.platform.Pump();
    d.platform.Present();
    ASSERT_FALSE(d.platform.text_cursors.empty());
    EXPECT_EQ(Describe(d.platform.text_cursors.back().cursor),
              Describe({40 * scale, 48 * scale, 48 * scale, 64 * scale}));
  }
}

// platform.h's Timer: the first tick one interval after the start; a new
// interval counts again from then, the same interval changes nothing.
TEST(Desk, TimersKeepTheirBeatWhenTheirIntervalIsSetAgain) {
  Desktop d;
  std::vector<std::int64_t> ticks;
  std::unique_ptr<platform::Timer> timer;
  timer = d.platform.StartTimer(1000, [&] {
    ticks.push_back(d.platform.clock.monotonic_ns / 1'000'000);
    // As the cursor blink does: 500 ms from the first tick on.
    timer->SetInterval(500);
  });
  std::vector<std::int64_t> other_ticks;
  std::unique_ptr<platform::Timer> other = d.platform.StartTimer(700, [&] {
    other_ticks.push_back(d.platform.clock.monotonic_ns / 1'000'000);
    other->SetInterval(900);
  });
  d.platform.Advance(300);
  d.platform.Pump();
  other->SetInterval(900);  // a new interval: from 300 ms, its next tick at 1200
  d.platform.Advance(2000);
  d.platform.Pump();
  EXPECT_EQ(ticks, (std::vector<std::int64_t>{1000, 1500, 2000}));
  EXPECT_EQ(other_ticks, (std::vector<std::int64_t>{1200, 2100}));
}

// A front end waits for the next deadline in whole milliseconds, rounded up:
// woken before it, it would only wait again.
TEST(Desk, AFrontEndWaitsForTheDeadlineRoundedUpToTheMillisecond) {
  constexpr std::int64_t kForever = 1'000'000;
  const struct {
    std::int64_t deadline_ns, now_ns, wait_ms;
  } cases[] = {
      {-1, 5'000'000, kForever},         // no deadline
      {5'000'000, 5'000'000, 0},         // due now
      {4'000'000, 5'000'000, 0},         // past
      {5'000'001, 5'000'000, 1},         // a nanosecond away
      {6'000'000, 5'000'000, 1},         // a millisecond away
      {6'000'001, 5'000'000, 2},         // just over
      {kForever * 1'000'000 * 2, 0, kForever - 1},  // later than the platform waits
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.deadline_ns) + " at " + std::to_string(c.now_ns));
    EXPECT_EQ(platform::WaitMilliseconds(c.deadline_ns, c.now_ns, kForever), c.wait_ms);
  }
}

// A front end that can open no window says so before the game is built.
TEST(Desk, AWindowThatCannotBeOpenedIsAFailureAndLeavesNothingBehind) {
  if (!test_support::kCatches) GTEST_SKIP() << "this build does not catch exceptions";
  HeadlessPlatform p;
  p.refuses_windows = true;
  Log log;
  EXPECT_THROW(p.OpenWindow(MainLayout(), log), platform::WindowFailure);
  EXPECT_TRUE(p.Windows().empty());
  EXPECT_EQ(p.Main(), nullptr);
}

// A front end that keeps what the desk asks it to put, and nothing else: its
// loop has no events, so Run shows the main window and returns.
class PutLog : public platform::Port {
 public:
  class Native : public platform::NativeWindow {
   public:
    Native(PutLog& log, platform::WindowEntries& window) : log_(log), window_(window) {}
    void Show(NativeWindow*) override {}
    void Hide() override {}
    void Place(Rect) override {}
    void SetFullScreen(bool on, Rect windowed) override {
      log_.TheDesk().Placed(window_, on ? log_.UsableArea() : windowed);
    }
    void Put(const std::vector<Rect>& areas) override {
      for (const Rect& r : areas) log_.put += (log_.put.empty() ? "" : "; ") + Describe(r);
    }
    void SetTextCursor(Rect) override {}

   private:
    PutLog& log_;
    platform::WindowEntries& window_;
  };

  std::unique_ptr<platform::NativeWindow> Open(platform::WindowEntries& window, Rect, bool) override {
    return std::make_unique<Native>(*this, window);
  }
  Rect UsableArea() override { return {0, 0, 1280, 1024}; }
  bool WaitAndDispatch(std::int64_t) override { return false; }
  platform::Clock& GetClock() override { return clock; }

  platform::HeadlessClock clock;
  std::string put;  // every area put since last cleared, in order
};

// Each change is put once, in the window pixels it shows in: the cursor
// block's cell where it was and is, one box around all that was drawn into
// the image (the screen draws a character at a time), the glass's bleed
// beside them, or the whole window.
TEST(Desk, WhatChangedIsPutWhereItShows) {
  using Act = std::function<void(platform::Desk&, DeskWindow&)>;
  const Act draw = [](auto&, DeskWindow& w) {
    w.Image().FillRect(10, 20, 30, 40, 1);
    w.Image().FillRect(100, 50, 110, 60, 2);
  };
  const struct {
    const char* what;
    platform::DisplayOptions display;
    Act act;
    const char* put;
  } cases[] = {
      {"nothing changed", {1}, [](auto&, DeskWindow&) {}, ""},
      {"two fills: one box", {1}, draw, "10,20 100x40"},
      {"two fills at 2x", {2}, draw, "20,40 200x80"},
      {"the cursor block moved", {1}, [](auto&, DeskWindow& w) { w.MoveCursor(100, 32); },
       "0,0 8x16; 100,32 8x16"},
      {"drawn after the cursor moved: the drawing last", {1},
       [](auto&, DeskWindow& w) {
         w.Image().FillRect(0, 100, 4, 104, 1);
         w.MoveCursor(8, 0);
       },
       "0,0 8x16; 8,0 8x16; 0,100 4x4"},
      {"the cursor block hidden", {2}, [](auto&, DeskWindow& w) { w.SetCursorVisible(false); }, "0,0 16x32"},
      {"past sixteen rectangles, one box holds them", {1},
       [](auto&, DeskWindow& w) {
         for (int x = 8; x <= 72; x += 8) w.MoveCursor(x, 0);
       },
       "0,0 72x16; 72,0 8x16"},
      {"exposed: the whole window and nothing besides", {1},
       [&](platform::Desk& desk, DeskWindow& w) {
         draw(desk, w);
         desk.Exposed(w);
       },
       "0,0 640x410"},
      {"full screen: a fill over the picture centred on black", {0, true},
       [](auto&, DeskWindow& w) { w.Image().FillRect(0, 0, 8, 16, 1); }, "0,102 16x32"},
      {"exposed in full screen: the black around the picture too", {0, true},
       [](platform::Desk& desk, DeskWindow& w) { desk.Exposed(w); }, "0,0 1280x1024"},
      {"the glass: the bleed's reach beside the box", {2, false, true},
       [](auto&, DeskWindow& w) { w.Image().FillRect(10, 20, 30, 40, 1); }, "19,40 42x40"},
      {"the glass: never beyond the picture", {2, false, true},
       [](auto&, DeskWindow& w) { w.Image().FillRect(0, 0, 4, 4, 1); }, "0,0 9x8"},
      {"the glass at 1x bleeds nowhere", {1, false, true},
       [](auto&, DeskWindow& w) { w.Image().FillRect(10, 20, 30, 40, 1); }, "10,20 20x20"},
      {"the glass switched: the whole window", {2},
       [](platform::Desk& desk, DeskWindow& w) { desk.KeyDown(w, {.name = platform::KeyStroke::Name::kF2}); },
       "0,0 1280x820"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PutLog port;
    platform::Desk desk(port, c.display);
    Log log;
    platform::WindowLayout layout = MainLayout();
    layout.cursor_block = true;
    const std::unique_ptr<platform::Window> window = desk.OpenWindow(layout, log);
    auto& w = static_cast<DeskWindow&>(*window);
    w.SetCursorVisible(true);
    desk.Run(w);
    ASSERT_EQ(port.put, "0,0 " + std::to_string(w.Frame().x1 - w.Frame().x0) + "x" +
                            std::to_string(w.Frame().y1 - w.Frame().y0))
        << "a window shown is put whole";
    port.put.clear();
    c.act(desk, w);
    desk.Present();
    EXPECT_EQ(port.put, c.put);
    port.put.clear();
    desk.Present();
    EXPECT_EQ(port.put, "") << "what was put is not put again";
  }
}

}  // namespace
