// Draws the Windows program's icon, a 32 x 32 tile of the game's board
// (black, a one-dot magenta frame, "15" in cyan in 8 x 16 characters), and
// writes it as a .ico for the resource file:
//
//   ico_gen <out.ico>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

constexpr int kSize = 32;
constexpr std::uint32_t kBlack = 0xFF000000, kMagenta = 0xFFFF00FF, kCyan = 0xFF00FFFF;  // ARGB

// "1" and "5" as 8 x 16 dots, the leftmost in bit 7, in the blocky style of
// the machine's characters.
constexpr std::uint8_t kOne[16] = {0x00, 0x00, 0x18, 0x38, 0x78, 0x18, 0x18, 0x18,
                                   0x18, 0x18, 0x18, 0x18, 0x7E, 0x00, 0x00, 0x00};
constexpr std::uint8_t kFive[16] = {0x00, 0x00, 0x7E, 0x60, 0x60, 0x60, 0x7C, 0x06,
                                    0x06, 0x06, 0x06, 0x66, 0x3C, 0x00, 0x00, 0x00};

void Put16(std::vector<std::uint8_t>& out, unsigned v) {
  out.push_back(v & 0xFF);
  out.push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: ico_gen <out.ico>\n");
    return 2;
  }
  std::vector<std::uint32_t> pixels(kSize * kSize, kBlack);
  for (int i = 0; i < kSize; ++i) {
    pixels[i] = pixels[(kSize - 1) * kSize + i] = kMagenta;
    pixels[i * kSize] = pixels[i * kSize + kSize - 1] = kMagenta;
  }
  const std::uint8_t* glyphs[] = {kOne, kFive};
  for (int g = 0; g < 2; ++g) {
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 8; ++x) {
        if (glyphs[g][y] & (0x80 >> x)) pixels[(8 + y) * kSize + 8 + g * 8 + x] = kCyan;
      }
    }
  }

  // One 32-bit image: a bitmap header of twice the height (colour and mask),
  // the rows bottom-up, then the all-clear 1-bit mask.
  const std::uint32_t mask_row = (kSize + 31) / 32 * 4;
  const std::uint32_t image_size = 40 + kSize * kSize * 4 + mask_row * kSize;
  std::vector<std::uint8_t> out;
  Put16(out, 0), Put16(out, 1), Put16(out, 1);  // reserved, icon, one image
  out.push_back(kSize), out.push_back(kSize), out.push_back(0), out.push_back(0);
  Put16(out, 1), Put16(out, 32), Put32(out, image_size), Put32(out, 6 + 16);
  Put32(out, 40), Put32(out, kSize), Put32(out, 2 * kSize), Put16(out, 1), Put16(out, 32);
  for (int i = 0; i < 6; ++i) Put32(out, 0);  // no compression; sizes and palette unused
  for (int y = kSize - 1; y >= 0; --y) {
    for (int x = 0; x < kSize; ++x) Put32(out, pixels[y * kSize + x]);
  }
  out.insert(out.end(), mask_row * kSize, 0);

  std::ofstream file(argv[1], std::ios::binary);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  if (!file.flush()) {
    std::fprintf(stderr, "ico_gen: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
