// The start the desktop programs share (app/play.h), on the in-memory front
// end: the scale fitted to the display, what the user is told, and a display
// that gives no window.
#include "app/play.h"

#include <gtest/gtest.h>

#include <string>

#include "frontends/headless/headless_platform.h"
#include "support/capabilities.h"

namespace {

struct Case {
  const char* what;
  int asked_scale;
  bool refuses_windows;
  int status, scale;  // scale 0: the game never got a window
  std::string said;
};

void Play(const Case& c) {
  SCOPED_TRACE(c.what);
  platform::HeadlessPort port;
  port.refuses_windows = c.refuses_windows;
  platform::DisplayOptions asked;
  asked.scale = c.asked_scale;
  int scale = 0;
  std::string said;
  const int status = PlayOnDesk(
      port, asked, {640, 410},
      [&](platform::Desk& desk) {
        platform::WindowLayout layout;
        layout.width = layout.image_width = 640;
        layout.height = layout.image_height = 410;
        platform::WindowEvents events;
        auto window = desk.OpenWindow(layout, events);
        scale = static_cast<platform::DeskWindow&>(*window).Picture().scale;
        desk.Run(*window);  // the script is empty: the loop ends at once
      },
      [&](const std::string& text) { said += text; });
  EXPECT_EQ(status, c.status);
  EXPECT_EQ(scale, c.scale);
  // A note is one line, its words FitToUsableArea's (options_test.cpp).
  if (c.said == "uzu15: ") {
    EXPECT_EQ(said.rfind("uzu15: ", 0), 0u) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
  } else {
    EXPECT_EQ(said, c.said);
  }
}

TEST(PlayOnDesk, FitsTheScaleToTheDisplayAndSaysWhenItLowersIt) {
  const Case cases[] = {
      {"a scale that fits", 2, false, 0, 2, ""},
      {"a scale too large: lowered, and said", 3, false, 0, 2, "uzu15: "},
  };
  for (const Case& c : cases) Play(c);
}

// Caught as a C++ exception, which the page's build does not catch (the page
// never starts so: it asks first whether it can draw).
TEST(PlayOnDesk, ADisplayThatGivesNoWindowIsSaidAndFails) {
  if (!test_support::kCatches) GTEST_SKIP() << "this build does not catch exceptions";
  Play({"no window", 1, true, 1, 0, "uzu15: the display refuses windows\n"});
}

}  // namespace
