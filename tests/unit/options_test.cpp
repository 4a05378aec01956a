// The command line: what each form of it asks for, and what is refused.
#include "app/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

CommandLine Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "uzu15");
  return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLineTest, EachFormAsksForItsAction) {
  using Action = CommandLine::Action;
  struct Case {
    std::vector<const char*> args;
    Action action;
    int scale;
    bool fullscreen;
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
      {{"--full"}, Action::kError, 0, false},
      {{"run"}, Action::kError, 0, false},
      {{""}, Action::kError, 0, false},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const char* a : c.args) shown += std::string(a) + " ";
    SCOPED_TRACE(shown);
    const CommandLine line = Parse(c.args);
    EXPECT_EQ(line.action, c.action);
    if (c.action == Action::kError) {
      EXPECT_FALSE(line.error.empty());
      EXPECT_EQ(line.error.find('\n'), std::string::npos) << "one line";
    } else {
      EXPECT_EQ(line.display.scale, c.scale);
      EXPECT_EQ(line.display.fullscreen, c.fullscreen);
    }
  }
}

TEST(CommandLineTest, ErrorNamesTheOptionItCannotUse) {
  EXPECT_NE(Parse({"--frobnicate"}).error.find("--frobnicate"), std::string::npos);
  EXPECT_NE(Parse({"--scale=12"}).error.find("--scale=12"), std::string::npos);
}

TEST(CommandLineTest, VersionAndUsageTexts) {
  EXPECT_EQ(VersionText().rfind("uzu15 ", 0), 0u);
  EXPECT_EQ(VersionText().back(), '\n');
  EXPECT_EQ(UsageText().rfind("Usage: uzu15", 0), 0u);
}

}  // namespace
