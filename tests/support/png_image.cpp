/*
 * Turns a Surface into a PNG file and back through libpng's simplified API. Both directions pass
 * through one packed buffer of three bytes a pixel, top row first, indexed by (y * width + x) * 3.
 */
#include "support/png_image.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace test_support {

bool WritePng(const platform::Surface& surface, const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = surface.Width();
  image.height = surface.Height();
  image.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> rgb(std::size_t(surface.Width()) * surface.Height() * 3);
  for (int y = 0; y < surface.Height(); ++y) {
    for (int x = 0; x < surface.Width(); ++x) {
      const platform::Rgb p = surface.Pixel(x, y);
      unsigned char* out = &rgb[(std::size_t(y) * surface.Width() + x) * 3];
      // Red sits in bits 16 to 23, and narrowing to a byte drops whatever lies above: 0x123456
      // gives 0x12, 0x34, 0x56.
      out[0] = p >> 16, out[1] = p >> 8, out[2] = p;
    }
  }
  return png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

std::optional<platform::Surface> ReadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  // The format must be set after the header is read and before PNG_IMAGE_SIZE, which depends on
  // it; libpng then converts the file's own format to RGB.
  image.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  platform::Surface surface(static_cast<int>(image.width), static_cast<int>(image.height));
  for (int y = 0; y < surface.Height(); ++y) {
    for (int x = 0; x < surface.Width(); ++x) {
      const unsigned char* in = &rgb[(std::size_t(y) * surface.Width() + x) * 3];
      surface.Pixels()[std::size_t(y) * surface.Width() + x] = platform::MakeRgb(in[0], in[1], in[2]);
    }
  }
  return surface;
}

}  // namespace test_support
