// The command line: what each form of it asks for, and what is refused.
#include "app/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

CommandLine Parse(std::vector<const char*> args, OptionStyle style = OptionStyle::kPosix) {
  args.insert(args.begin(), "uzu15");
  return ParseCommandLine(static_cast<int>(args.size()), args.data(), style);
}

TEST(CommandLineTest, EachFormAsksForItsAction) {
  using Action = CommandLine::Action;
  struct Case {
    std::vector<const char*> args;
    Action action;
    int scale;
    bool fullscreen;
    OptionStyle style = OptionStyle::kPosix;
    bool crt = false;
  };
  const Case cases[] = {
      {{}, Action::kPlay, 0, false},
      {{"--scale=1"}, Action::kPlay, 1, false},
      {{"--scale=8"}, Action::kPlay, 8, false},
      {{"--fullscreen"}, Action::kPlay, 0, true},
      {{"--scale=3", "--fullscreen"}, Action::kPlay, 3, true},
      {{"--help"}, Action::kHelp, 0, false},
      {{"-h"}, Action::kHelp, 0, false},
      {{"--version"}, Action::kVersion, 0, false},
      // The first of --help and --version wins.
      {{"--scale=2", "--version", "--help"}, Action::kVersion, 2, false},
      {{"--scale=0"}, Action::kError, 0, false},
      {{"--scale=9"}, Action::kError, 0, false},
      {{"--scale=-1"}, Action::kError, 0, false},
      {{"--scale=2x"}, Action::kError, 0, false},
      {{"--scale="}, Action::kError, 0, false},
      {{"--scale"}, Action::kError, 0, false},
      {{"--scale=99999999999999999999"}, Action::kError, 0, false},
      // The number as an argument of its own.
      {{"--scale", "3"}, Action::kPlay, 3, false},
      {{"--scale", "8", "--fullscreen"}, Action::kPlay, 8, true},
      {{"--fullscreen", "--scale", "1"}, Action::kPlay, 1, true},
      {{"--scale", "9"}, Action::kError, 0, false},
      {{"--scale", "--fullscreen"}, Action::kError, 0, false},
      {{"--scale", ""}, Action::kError, 0, false},
      {{"--scale", "2", "--help"}, Action::kHelp, 2, false},
      // "/?" is help on Windows only; elsewhere it could be a file's name.
      {{"/?"}, Action::kHelp, 0, false, OptionStyle::kWindows},
      {{"--scale=2", "/?"}, Action::kHelp, 2, false, OptionStyle::kWindows},
      {{"/?"}, Action::kError, 0, false},
      {{"/h"}, Action::kError, 0, false, OptionStyle::kWindows},
      // The monitor's glass, with the other options in any order.
      {{"--crt"}, Action::kPlay, 0, false, OptionStyle::kPosix, true},
      {{"--scale", "3", "--crt", "--fullscreen"}, Action::kPlay, 3, true, OptionStyle::kPosix, true},
      {{"--crt", "/?"}, Action::kHelp, 0, false, OptionStyle::kWindows, true},
      {{"--crt=1"}, Action::kError, 0, false},
      {{"--full"}, Action::kError, 0, false},
      {{"run"}, Action::kError, 0, false},
      {{""}, Action::kError, 0, false},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const char* a : c.args) shown += std::string(a) + " ";
    SCOPED_TRACE(shown);
    const CommandLine line = Parse(c.args, c.style);
    EXPECT_EQ(line.action, c.action);
    if (c.action == Action::kError) {
      EXPECT_FALSE(line.error.empty());
      EXPECT_EQ(line.error.find('\n'), std::string::npos) << "one line";
    } else {
      EXPECT_EQ(line.display.scale, c.scale);
      EXPECT_EQ(line.display.fullscreen, c.fullscreen);
      EXPECT_EQ(line.display.crt, c.crt);
    }
  }
}

// How a picture filling the screen is scaled: sharp unless asked otherwise,
// the last of several forms winning; nothing else is taken.
TEST(CommandLineTest, ScalingIsSharpOrInteger) {
  using platform::Scaling;
  struct Case {
    std::vector<const char*> args;
    bool ok;
    Scaling scaling;
  } cases[] = {
      {{}, true, Scaling::kSharp},
      {{"--scaling=sharp"}, true, Scaling::kSharp},
      {{"--scaling=integer"}, true, Scaling::kInteger},
      {{"--scaling=integer", "--fullscreen", "--scale=2"}, true, Scaling::kInteger},
      {{"--scaling=integer", "--scaling=sharp"}, true, Scaling::kSharp},
      {{"--scaling="}, false, {}},
      {{"--scaling=Integer"}, false, {}},
      {{"--scaling=smooth"}, false, {}},
      {{"--scaling"}, false, {}},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const char* a : c.args) shown += std::string(a) + " ";
    const CommandLine line = Parse(c.args);
    EXPECT_EQ(line.action == CommandLine::Action::kPlay, c.ok) << shown;
    if (c.ok) {
      EXPECT_EQ(line.display.scaling, c.scaling) << shown;
    } else {
      EXPECT_NE(line.error.find(c.args[0]), std::string::npos) << shown << "names the option: " << line.error;
    }
  }
  EXPECT_NE(UsageText().find("--scaling=integer"), std::string::npos);
}

TEST(CommandLineTest, ErrorNamesTheOptionItCannotUse) {
  EXPECT_NE(Parse({"--frobnicate"}).error.find("--frobnicate"), std::string::npos);
  EXPECT_NE(Parse({"--scale=12"}).error.find("--scale=12"), std::string::npos);
  EXPECT_NE(Parse({"--scale", "12"}).error.find("--scale 12"), std::string::npos);
  EXPECT_NE(Parse({"--scale"}).error.find("'--scale'"), std::string::npos);
}

TEST(CommandLineTest, VersionAndUsageTexts) {
  EXPECT_EQ(VersionText().rfind("uzu15 ", 0), 0u);
  EXPECT_EQ(VersionText().back(), '\n');
  EXPECT_EQ(UsageText().rfind("Usage: uzu15", 0), 0u);
}

// Where each answer goes, with a console to write to and without one (a
// Windows program started from Explorer), and the status it ends with.
TEST(CommandLineTest, AnswerGoesWhereSomeoneSeesIt) {
  using Outlet = Answer::Outlet;
  const struct {
    std::vector<const char*> args;
    bool console;
    Outlet outlet;
    std::string starts_with;
    int exit_status;
  } cases[] = {
      {{"--help"}, true, Outlet::kStandardOutput, "Usage: uzu15", 0},
      {{"--help"}, false, Outlet::kMessageBox, "Usage: uzu15", 0},
      {{"--version"}, true, Outlet::kStandardOutput, "uzu15 ", 0},
      {{"--version"}, false, Outlet::kMessageBox, "uzu15 ", 0},
      {{"--bogus"}, true, Outlet::kStandardError, "uzu15: unknown option '--bogus'", kUsageExitStatus},
      // A box shows the error without the program's name, with the usage.
      {{"--bogus"}, false, Outlet::kMessageBox, "unknown option '--bogus'", kUsageExitStatus},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.args[0]) + (c.console ? " with a console" : " without one"));
    const Answer answer = AnswerTo(Parse(c.args), c.console);
    EXPECT_EQ(answer.outlet, c.outlet);
    EXPECT_EQ(answer.text.rfind(c.starts_with, 0), 0u) << answer.text;
    EXPECT_EQ(answer.exit_status, c.exit_status);
    EXPECT_EQ(answer.text.back(), '\n');
  }
  const Answer boxed = AnswerTo(Parse({"--bogus"}), false);
  EXPECT_NE(boxed.text.find(UsageText()), std::string::npos) << "the box shows the usage too";
  const Answer written = AnswerTo(Parse({"--bogus"}), true);
  EXPECT_EQ(written.text.find('\n'), written.text.size() - 1) << "one line on stderr";
}

// The main window is 640 x 410 pixels at 1x.
TEST(CommandLineTest, AScaleTheScreenCannotHoldIsLowered) {
  constexpr platform::Size kClient{640, 410};
  const struct {
    int asked;
    platform::Size usable;
    int used;
  } cases[] = {
      {8, {1280, 1024}, 2},  // 5120 x 3280 on a 1280 x 1024 screen
      {3, {1280, 1024}, 2},
      {2, {1280, 1024}, 2},  // exactly the width: it fits
      {2, {1279, 1024}, 1},
      {4, {1920, 820}, 2},   // the height decides
      {8, {600, 400}, 1},    // not even 1x fits: 1, the least there is
      {8, {3840, 2160}, 5},
      {5, {3840, 2160}, 5},
      {0, {1280, 1024}, 0},  // none asked: the front end picks
      {8, {0, 0}, 8},        // the area is not known: nothing to go by
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("--scale=" + std::to_string(c.asked) + " on " + std::to_string(c.usable.width) + " x " +
                 std::to_string(c.usable.height));
    platform::DisplayOptions asked;
    asked.scale = c.asked;
    asked.fullscreen = true;
    asked.crt = true;
    const FittedDisplay fitted = FitToUsableArea(asked, kClient, c.usable);
    EXPECT_EQ(fitted.display.scale, c.used);
    EXPECT_TRUE(fitted.display.fullscreen);
    EXPECT_TRUE(fitted.display.crt);
    if (c.used == c.asked) {
      EXPECT_EQ(fitted.note, "");
    } else {
      EXPECT_NE(fitted.note.find("--scale=" + std::to_string(c.asked)), std::string::npos) << fitted.note;
      EXPECT_NE(fitted.note.find("--scale=" + std::to_string(c.used)), std::string::npos) << fitted.note;
      EXPECT_EQ(fitted.note.find('\n'), std::string::npos) << "one line";
    }
  }
}

}  // namespace
