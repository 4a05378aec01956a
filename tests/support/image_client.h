// A client area that is all image, for the tests of scaling and the glass:
// the image black until a test draws on it, no cursor shown; and the light
// a monitor gives a stored channel value, to weigh what they compose.
#pragma once

#include <cmath>

#include "platform/compose.h"
#include "platform/surface.h"

struct ImageClient {
  ImageClient(int width, int height) : image(width, height), cursor(8, 16) {
    layout.width = layout.image_width = width;
    layout.height = layout.image_height = height;
  }
  platform::WindowView View() const { return {&layout, &image, &cursor, 0, 0, false}; }

  platform::WindowLayout layout;
  platform::Surface image, cursor;
};

// The light of a stored value, 0 to 255, from 0 to 1 (the sRGB curve).
inline double LightOf(int stored) {
  const double v = stored / 255.0;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
