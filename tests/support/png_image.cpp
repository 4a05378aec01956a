/*
 * Saves a surface as an RGB PNG and loads one back through libpng's simplified API, with packed
 * RGB bytes as the step between; a failure comes back as false or nullopt.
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
  const std::vector<unsigned char> rgb = RgbBytes(surface);
  return png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

std::optional<platform::Surface> ReadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  // Set only after the header is read, which fills in the file's own format; libpng then converts
  // to three bytes a pixel, the size the buffer below is given.
  image.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  return SurfaceOfRgb(rgb.data(), static_cast<int>(image.width), static_cast<int>(image.height));
}

}  // namespace test_support
