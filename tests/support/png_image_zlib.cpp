// PNG reading and writing on zlib alone, for the Windows test build, where
// no libpng is at hand. It handles what the golden images are: 8-bit RGB,
// not interlaced; anything else is refused rather than misread.
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

#include "support/png_image.h"

namespace test_support {
namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr int kBytesPerPixel = 3;

// Each byte is widened before its shift, as a plain unsigned char would promote to int and 0x80 <<
// 24 does not fit there. The bytes 00 00 01 2C give 300.
std::uint32_t ReadBigEndian(const unsigned char* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

void AppendBigEndian(std::vector<unsigned char>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

// A chunk is length, type, data and CRC. The length counts the data alone, while the CRC covers
// type and data but not the length, so type_at remembers where the type begins.
void AppendChunk(std::vector<unsigned char>& out, std::string_view type, const std::vector<unsigned char>& data) {
  AppendBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t type_at = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0, out.data() + type_at, static_cast<uInt>(out.size() - type_at));
  AppendBigEndian(out, static_cast<std::uint32_t>(crc));
}

// Picks whichever of left, up and up-left is nearest to a + b - c; ties go to a, then b, an order
// the format fixes. With a = 10, b = 20, c = 15 the estimate is 15, the distances are 5, 5 and 0,
// and c is returned.
int Paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// Undoes the filter of one row in place; `prior` is the row above, already
// undone (all zero above the first row). False for an unknown filter.
bool Unfilter(int filter, unsigned char* row, const unsigned char* prior, std::size_t length) {
  // Goes left to right because row[i - 3] must already hold its restored value when it serves as
  // the left neighbour.
  for (std::size_t i = 0; i < length; ++i) {
    const int left = i >= kBytesPerPixel ? row[i - kBytesPerPixel] : 0;
    const int up = prior[i];
    const int up_left = i >= kBytesPerPixel ? prior[i - kBytesPerPixel] : 0;
    int predictor;
    switch (filter) {
      case 0: predictor = 0; break;
      case 1: predictor = left; break;
      case 2: predictor = up; break;
      case 3: predictor = (left + up) / 2; break;
      case 4: predictor = Paeth(left, up, up_left); break;
      default: return false;
    }
    // The sum wraps modulo 256, as the filters require: 250 plus a predictor of 10 gives 4.
    row[i] = static_cast<unsigned char>(row[i] + predictor);
  }
  return true;
}

}  // namespace

bool WritePng(const platform::Surface& surface, const std::string& path) {
  // Every row is preceded by its filter byte, so a row 2 pixels wide takes 1 + 6 = 7 bytes.
  const std::size_t stride = 1 + std::size_t(surface.Width()) * kBytesPerPixel;
  std::vector<unsigned char> raw;
  raw.reserve(stride * surface.Height());
  for (int y = 0; y < surface.Height(); ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < surface.Width(); ++x) {
      const platform::Rgb p = surface.Pixel(x, y);
      raw.insert(raw.end(), {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                             static_cast<unsigned char>(p)});
    }
  }
  // Goes in as the buffer's capacity and comes back from compress2 as the length used, to which
  // the buffer is then cut.
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<unsigned char> packed(packed_size);
  if (compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) !=
      Z_OK) {
    return false;
  }
  packed.resize(packed_size);

  std::vector<unsigned char> header;
  AppendBigEndian(header, static_cast<std::uint32_t>(surface.Width()));
  AppendBigEndian(header, static_cast<std::uint32_t>(surface.Height()));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, not interlaced
  std::vector<unsigned char> file(std::begin(kSignature), std::end(kSignature));
  AppendChunk(file, "IHDR", header);
  AppendChunk(file, "IDAT", packed);
  AppendChunk(file, "IEND", {});
  // A file that can't be opened leaves the stream failed, the write does nothing and the result is
  // false. Flushing first brings out errors in buffered bytes too.
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  return static_cast<bool>(out.flush());
}

std::optional<platform::Surface> ReadPng(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that can't be opened reads as empty and is refused by the size check below.
  const std::vector<unsigned char> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (file.size() < sizeof kSignature || !std::equal(std::begin(kSignature), std::end(kSignature), file.begin())) {
    return std::nullopt;
  }
  std::uint32_t width = 0, height = 0;
  std::vector<unsigned char> packed;
  bool ended = false;
  for (std::size_t at = sizeof kSignature; !ended;) {
    // 12 is the length, type and CRC fields together. The checks here keep `at` from passing the
    // file's end, so the unsigned subtractions can't wrap, and a file without IEND is refused once
    // its bytes run out.
    if (file.size() - at < 12) return std::nullopt;
    const std::uint32_t length = ReadBigEndian(&file[at]);
    if (length > file.size() - at - 12) return std::nullopt;
    const std::string_view type(reinterpret_cast<const char*>(&file[at + 4]), 4);
    const unsigned char* data = &file[at + 8];
    if (type == "IHDR") {
      // 8-bit RGB, deflate, standard filters, not interlaced.
      if (length != 13 || data[8] != 8 || data[9] != 2 || data[10] != 0 || data[11] != 0 || data[12] != 0) {
        return std::nullopt;
      }
      width = ReadBigEndian(data);
      height = ReadBigEndian(data + 4);
    } else if (type == "IDAT") {
      // The IDAT chunks hold one zlib stream cut into pieces, so they are joined in file order
      // before unpacking.
      packed.insert(packed.end(), data, data + length);
    } else if (type == "IEND") {
      ended = true;
    }
    // Chunks of other types are stepped over the same way.
    at += 12 + std::size_t(length);
  }
  // Zero also means that no IHDR was met. The limit of 16384 a side is checked before the sizes
  // are used to allocate the buffers below.
  if (width == 0 || height == 0 || width > 1 << 14 || height > 1 << 14) return std::nullopt;

  const std::size_t length = std::size_t(width) * kBytesPerPixel, stride = 1 + length;
  std::vector<unsigned char> raw(stride * height);
  uLongf raw_size = static_cast<uLongf>(raw.size());
  // Too much data makes uncompress fail, but too little still gives Z_OK, which is why the size is
  // compared as well.
  if (uncompress(raw.data(), &raw_size, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
      raw_size != raw.size()) {
    return std::nullopt;
  }
  platform::Surface surface(static_cast<int>(width), static_cast<int>(height));
  const std::vector<unsigned char> zero_row(length, 0);
  for (std::uint32_t y = 0; y < height; ++y) {
    unsigned char* row = &raw[y * stride + 1];
    // Rows are undone from the top down, so the row above already holds plain pixel values.
    const unsigned char* prior = y == 0 ? zero_row.data() : &raw[(y - 1) * stride + 1];
    if (!Unfilter(raw[y * stride], row, prior, length)) return std::nullopt;
    for (std::uint32_t x = 0; x < width; ++x) {
      const unsigned char* p = row + std::size_t(x) * kBytesPerPixel;
      surface.Pixels()[std::size_t(y) * width + x] = platform::MakeRgb(p[0], p[1], p[2]);
    }
  }
  return surface;
}

}  // namespace test_support
