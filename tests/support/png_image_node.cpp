// PNG files through node (node_png.js), for the unit tests built as
// WebAssembly: the same interface as png_image.cpp on libpng.
#include <cstdlib>
#include <vector>

#include "support/png_image.h"

extern "C" {
// A malloc'd buffer of RGB bytes, or null when the file is no PNG we read.
unsigned char* uzu15_node_png_read(const char* path, int* width, int* height);
int uzu15_node_png_write(const char* path, const unsigned char* rgb, int width, int height);
}

namespace test_support {

bool WritePng(const platform::Surface& surface, const std::string& path) {
  const std::vector<unsigned char> rgb = RgbBytes(surface);
  return uzu15_node_png_write(path.c_str(), rgb.data(), surface.Width(), surface.Height()) != 0;
}

std::optional<platform::Surface> ReadPng(const std::string& path) {
  int width = 0, height = 0;
  unsigned char* rgb = uzu15_node_png_read(path.c_str(), &width, &height);
  if (!rgb) return std::nullopt;
  platform::Surface surface = SurfaceOfRgb(rgb, width, height);
  std::free(rgb);
  return surface;
}

}  // namespace test_support
