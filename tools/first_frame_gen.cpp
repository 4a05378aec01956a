// Draws the title screen as the page's module first shows it, on the
// in-memory front end, and writes it for the page to show before the module
// has even been fetched (tools/index_html_gen.mjs puts it into index.html):
//
//   first_frame_gen <out>
//
// Built as WebAssembly with the page's own host services and run under node
// at build time, so that the picture is the game's own: any change to the
// title's text or colours changes it too.
//
// <out> is one JSON object: {"width", "height", "palette", "digits",
// "runs"}. The palette is the picture's colours as 0xRRGGBB numbers; the
// runs go through the pixels row after row, each run `length` pixels of
// palette colour `colour`, written as the number (length - 1) * palette
// size + colour in base 32, lowest digit first, digit d the character
// digits[d] when it ends the number and digits[32 + d] when more follow.
// Text on black takes under two characters a run, and every character is
// safe in a script and in HTML.
#include <cstdio>
#include <string>
#include <vector>

#include "console/main_window.h"
#include "frontends/headless/headless_platform.h"

namespace {

constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

void AppendNumber(std::string& out, unsigned long long n) {
  while (n >= 32) {
    out += kDigits[32 + (n & 31)];
    n >>= 5;
  }
  out += kDigits[n];
}

std::string Encoded(const platform::Surface& picture) {
  std::vector<platform::Rgb> palette;
  std::vector<std::size_t> colours;  // each pixel's index in the palette
  const std::size_t count = std::size_t(picture.Width()) * picture.Height();
  for (std::size_t i = 0; i < count; ++i) {
    const platform::Rgb rgb = picture.Pixels()[i] & 0xFFFFFF;
    std::size_t c = 0;
    while (c < palette.size() && palette[c] != rgb) ++c;
    if (c == palette.size()) palette.push_back(rgb);
    colours.push_back(c);
  }
  std::string runs;
  for (std::size_t i = 0; i < count;) {
    std::size_t end = i + 1;
    while (end < count && colours[end] == colours[i]) ++end;
    AppendNumber(runs, (end - i - 1) * palette.size() + colours[i]);
    i = end;
  }
  std::string out = "{\"width\":" + std::to_string(picture.Width()) + ",\"height\":" +
                    std::to_string(picture.Height()) + ",\"palette\":[";
  for (std::size_t c = 0; c < palette.size(); ++c) out += (c ? "," : "") + std::to_string(palette[c]);
  return out + "],\"digits\":\"" + kDigits + "\",\"runs\":\"" + runs + "\"}\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: first_frame_gen <out>\n");
    return 2;
  }
  // The page's module shows the same: the machine's own screen in every
  // language, and the cursor block hidden for its first second.
  platform::HeadlessPlatform platform;
  TForm1 form(platform);
  const std::string text = Encoded(platform.Screenshot(*platform.Main()));
  std::FILE* out = std::fopen(argv[1], "wb");
  const bool written = out && std::fwrite(text.data(), 1, text.size(), out) == text.size();
  if (!(out && std::fclose(out) == 0 && written)) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
