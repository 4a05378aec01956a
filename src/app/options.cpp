/*
 * Turns the program's arguments into a CommandLine, and that into either a reply or display
 * options that fit the screen. A line asking for help, the version or an error goes to AnswerTo,
 * which picks the text, outlet and exit status; otherwise its display options can go through
 * FitToUsableArea before a window is made. Nothing is printed here and no state is kept between
 * calls: each function hands its result back.
 */
#include "app/options.h"

#include <charconv>
#include <string_view>

namespace {

constexpr int kLargestScale = 8;

// The whole text must be the number: from_chars stops at the first character that is no digit, so
// "4x" leaves ptr short of end and is refused, as are an empty text and "+4". A number out of
// range, such as 9, is refused after it was stored in scale, so a caller must not use scale on
// false.
bool ParseScale(std::string_view text, int& scale) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, scale);
  return ec == std::errc() && ptr == end && scale >= 1 && scale <= kLargestScale;
}

// Starts from a fresh line, so options read before the mistake are dropped, along with any refused
// scale.
CommandLine Error(std::string message) {
  CommandLine line;
  line.action = CommandLine::Action::kError;
  line.error = std::move(message) + " (try --help)";
  return line;
}

CommandLine ScaleError(std::string_view given) {
  return Error("--scale takes a whole number from 1 to " + std::to_string(kLargestScale) + ": '" +
               std::string(given) + "'");
}

}  // namespace

// Reads from left to right, and the first help, version or mistake ends it: "--help --bogus" shows
// the help, "--bogus --help" is an error. Of a repeated option the last one counts.
CommandLine ParseCommandLine(int argc, const char* const* argv, OptionStyle style) {
  CommandLine line;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h" || (style == OptionStyle::kWindows && arg == "/?")) {
      line.action = CommandLine::Action::kHelp;
      return line;
    }
    if (arg == "--version") {
      line.action = CommandLine::Action::kVersion;
      return line;
    }
    if (arg == "--fullscreen") {
      line.display.fullscreen = true;
    } else if (arg == "--crt") {
      line.display.crt = true;
    } else if (arg.starts_with("--scaling=")) {
      const std::string_view how = arg.substr(10);
      if (how == "sharp") {
        line.display.scaling = platform::Scaling::kSharp;
      } else if (how == "integer") {
        line.display.scaling = platform::Scaling::kInteger;
      } else {
        return Error("--scaling takes 'sharp' or 'integer': '" + std::string(arg) + "'");
      }
    } else if (arg.starts_with("--scale=")) {
      if (!ParseScale(arg.substr(8), line.display.scale)) return ScaleError(arg);
    } else if (arg == "--scale") {
      // The number as the next argument; a missing one is named as such.
      if (i + 1 >= argc) return ScaleError(arg);
      // Stepping i keeps the loop from reading the number as an option; "--scale --crt" is
      // therefore a scale error.
      const std::string_view number = argv[++i];
      if (!ParseScale(number, line.display.scale)) return ScaleError(std::string(arg) + " " + std::string(number));
    } else {
      return Error("unknown option '" + std::string(arg) + "'");
    }
  }
  return line;
}

std::string UsageText() {
  return "Usage: uzu15 [--scale=N] [--scaling=HOW] [--fullscreen] [--crt]\n"
         "The 15 puzzle on an imaginary early-1980s 8-bit microcomputer.\n"
         "\n"
         "  --scale=N     draw every pixel as an N x N block (1 to 8; --scale N too);\n"
         "                by default the largest that keeps the window within 80%\n"
         "                of the screen, and never more than the screen holds;\n"
         "                full screen too keeps whole blocks then\n"
         "  --scaling=sharp\n"
         "                in full screen, fill the screen at any factor, the dots'\n"
         "                edges blended (the default; whole blocks with --crt)\n"
         "  --scaling=integer\n"
         "                in full screen, the largest whole N x N blocks that fit\n"
         "  --fullscreen  start in full screen (Alt+Enter or F11 switch it)\n"
         "  --crt         the monitor's glass: scanlines and a glow beside lit dots,\n"
         "                at a scale of 2 or more (F2 switches it)\n"
         "  --help        show this text and exit\n"
         "  --version     show the version and exit\n";
}

std::string VersionText() { return std::string("uzu15 ") + UZU15_VERSION + "\n"; }

// The line must not be one that plays: it would get the usage text.
Answer AnswerTo(const CommandLine& line, bool console) {
  using Outlet = Answer::Outlet;
  if (line.action == CommandLine::Action::kError) {
    // In a box no one can try --help: the usage comes with the error.
    if (!console) return {Outlet::kMessageBox, line.error + "\n\n" + UsageText(), kUsageExitStatus};
    return {Outlet::kStandardError, "uzu15: " + line.error + "\n", kUsageExitStatus};
  }
  const std::string text = line.action == CommandLine::Action::kVersion ? VersionText() : UsageText();
  return {console ? Outlet::kStandardOutput : Outlet::kMessageBox, text, 0};
}

FittedDisplay FitToUsableArea(const platform::DisplayOptions& asked, platform::Size client, platform::Size usable) {
  FittedDisplay fitted{asked, {}};
  // ParseScale accepts nothing below 1, so a scale of zero or less was not given as an option and
  // stays as it is.
  if (asked.scale <= 0 || usable.width <= 0 || usable.height <= 0) return fitted;
  const int largest = platform::LargestFittingScale(client, usable);
  // Scales are only ever lowered: where 2 is the largest, 4 becomes 2 with a note and 1 stays 1.
  if (asked.scale <= largest) return fitted;
  fitted.display.scale = largest;
  fitted.note = "a window at --scale=" + std::to_string(asked.scale) + " does not fit the screen's usable " +
                std::to_string(usable.width) + " x " + std::to_string(usable.height) + " pixels: using --scale=" +
                std::to_string(largest);
  return fitted;
}
