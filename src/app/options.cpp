#include "app/options.h"

#include <charconv>
#include <string_view>

namespace {

constexpr int kLargestScale = 8;

bool ParseScale(std::string_view text, int& scale) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, scale);
  return ec == std::errc() && ptr == end && scale >= 1 && scale <= kLargestScale;
}

CommandLine Error(std::string message) {
  CommandLine line;
  line.action = CommandLine::Action::kError;
  line.error = std::move(message) + " (try --help)";
  return line;
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      line.action = CommandLine::Action::kHelp;
      return line;
    }
    if (arg == "--version") {
      line.action = CommandLine::Action::kVersion;
      return line;
    }
    if (arg == "--fullscreen") {
      line.display.fullscreen = true;
    } else if (arg.starts_with("--scale=")) {
      if (!ParseScale(arg.substr(8), line.display.scale)) {
        return Error("--scale takes a whole number from 1 to " + std::to_string(kLargestScale) + ": '" +
                     std::string(arg) + "'");
      }
    } else {
      return Error("unknown option '" + std::string(arg) + "'");
    }
  }
  return line;
}

std::string UsageText() {
  return "Usage: uzu15 [--scale=N] [--fullscreen]\n"
         "The 15 puzzle on an imaginary early-1980s 8-bit microcomputer.\n"
         "\n"
         "  --scale=N     draw every pixel as an N x N block (1 to 8); by default\n"
         "                the largest that keeps the window within 80% of the screen\n"
         "  --fullscreen  start in full screen (Alt+Enter or F11 switch it)\n"
         "  --help        show this text and exit\n"
         "  --version     show the version and exit\n";
}

std::string VersionText() { return std::string("uzu15 ") + UZU15_VERSION + "\n"; }
