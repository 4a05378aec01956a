// Reading and writing PNG images of surfaces, for golden-image tests.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace test_support {

bool WritePng(const platform::Surface& surface, const std::string& path);
std::optional<platform::Surface> ReadPng(const std::string& path);

// The pixels of a surface as packed RGB bytes, row after row, and back: what
// the PNG libraries take and give.
inline std::vector<unsigned char> RgbBytes(const platform::Surface& surface) {
  std::vector<unsigned char> rgb(std::size_t(surface.Width()) * surface.Height() * 3);
  for (int y = 0; y < surface.Height(); ++y) {
    for (int x = 0; x < surface.Width(); ++x) {
      const platform::Rgb p = surface.Pixel(x, y);
      unsigned char* out = &rgb[(std::size_t(y) * surface.Width() + x) * 3];
      out[0] = p >> 16, out[1] = p >> 8, out[2] = p;
    }
  }
  return rgb;
}
inline platform::Surface SurfaceOfRgb(const unsigned char* rgb, int width, int height) {
  platform::Surface surface(width, height);
  for (std::size_t i = 0; i < std::size_t(width) * height; ++i) {
    surface.Pixels()[i] = platform::MakeRgb(rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]);
  }
  return surface;
}

}  // namespace test_support
