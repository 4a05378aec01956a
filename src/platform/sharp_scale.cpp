#include "platform/sharp_scale.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace platform {
namespace {

// Dots are mixed as light, not as the stored values: half a white dot and
// half a black one is a pixel giving half the light (188), not the darker
// 128 that averaging the numbers makes. Averaged numbers make a line one dot
// wide dimmer and thinner wherever it falls across two pixels than where it
// falls on one, so at a factor such as 2.63 the same glyph strokes would
// look heavier in some columns than in others; mixed as light, each stroke
// keeps its brightness wherever it lands.
struct Light {
  std::array<std::uint16_t, 256> linear;  // a stored value's light, 0 to 65535
  std::array<std::uint8_t, 65536> stored;  // the stored value nearest a light

  Light() {
    for (int c = 0; c < 256; ++c) {
      const double v = c / 255.0;
      const double l = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
      linear[std::size_t(c)] = std::uint16_t(std::lround(l * 65535.0));
    }
    // Monotonic, and back to the very value for every stored one: a mix of
    // two dots never leaves the range between them.
    int c = 0;
    for (int l = 0; l < 65536; ++l) {
      while (c < 255 && linear[std::size_t(c)] + linear[std::size_t(c + 1)] < 2 * l) ++c;
      stored[std::size_t(l)] = std::uint8_t(c);
    }
  }
};

const Light& TheLight() {
  static const Light light;
  return light;
}

std::vector<SharpScale::Tap> Taps(int client, int picture) {
  // Measured in units of which a window pixel is `client` long and a dot
  // `picture` long: window pixel j covers [j * client, (j + 1) * client) and
  // dot i covers [i * picture, (i + 1) * picture).
  std::vector<SharpScale::Tap> taps(std::size_t(std::max(0, picture)));
  for (int j = 0; j < picture; ++j) {
    const long long start = static_cast<long long>(j) * client;
    const int first = int(start / picture);
    const long long first_end = static_cast<long long>(first + 1) * picture;
    taps[std::size_t(j)] = {first, int(std::min<long long>(start + client, first_end) - start)};
  }
  return taps;
}

Rgb Channel(Rgb c, int shift) { return (c >> shift) & 0xFF; }

}  // namespace

SharpScale::SharpScale(Size client, Size picture)
    : client_(client),
      picture_(picture),
      columns_(Taps(client.width, picture.width)),
      rows_(Taps(client.height, picture.height)) {}

// Each client row that the area needs is composed once and widened once, to
// the area's width: a window row within one dot row is a copy of it, a row
// across two mixes their light. Rows come in order, so two kept rows
// suffice. Most of a picture is runs of one colour, where a mix changes
// nothing: only pixels whose two rows differ are mixed, and only the
// columns across two dots keep their light, the others' is their dot's.
void ComposeSharp(const WindowView& view, const SharpScale& scale, Rect area, Rgb* out, int pitch,
                  std::vector<Rgb>& scratch) {
  if (area.Empty()) return;
  const Light& light = TheLight();
  const int width = area.x1 - area.x0;
  const int client_w = scale.Client().width, client_h = scale.Client().height;
  const SharpScale::Tap last = scale.Column(area.x1 - 1);
  const int dot0 = scale.Column(area.x0).first;
  const int dot1 = std::min(client_w, last.first + (last.weight < client_w ? 2 : 1));
  const int dots = dot1 - dot0;
  // A row's slot: its finished pixels, then the light of those across two
  // dots, three channels each.
  const std::size_t slot = std::size_t(width) * 4;
  scratch.resize(std::size_t(dots) + 2 * slot);
  Rgb* const composed = scratch.data();
  Rgb* const slots[2] = {composed + dots, composed + dots + slot};
  int kept[2] = {-1, -1};

  const auto widen = [&](int sy, Rgb* row) {
    ComposeWindow(view, {dot0, sy, dot1, sy + 1}, composed, dots);
    Rgb* lit = row + width;
    for (int x = area.x0; x < area.x1; ++x, lit += 3) {
      const SharpScale::Tap tap = scale.Column(x);
      const Rgb a = composed[tap.first - dot0];
      Rgb& pixel = row[x - area.x0];
      if (tap.weight == client_w) {
        pixel = a;
        continue;
      }
      const Rgb b = composed[tap.first + 1 - dot0];
      pixel = 0;
      for (int k = 0; k < 3; ++k) {
        const int shift = 16 - 8 * k;
        const Rgb mixed = (light.linear[Channel(a, shift)] * Rgb(tap.weight) +
                           light.linear[Channel(b, shift)] * Rgb(client_w - tap.weight) + Rgb(client_w / 2)) /
                          Rgb(client_w);
        lit[k] = mixed;
        pixel |= Rgb(light.stored[mixed]) << shift;
      }
    }
  };
  // The slot holding client row `sy`, widened now if neither holds it;
  // `keep` is the row that must stay.
  const auto row_of = [&](int sy, int keep) -> const Rgb* {
    for (int s = 0; s < 2; ++s) {
      if (kept[s] == sy) return slots[s];
    }
    const int s = kept[0] == keep ? 1 : 0;
    kept[s] = sy;
    widen(sy, slots[s]);
    return slots[s];
  };
  // Channel `k`'s light at column i of a widened row.
  const auto light_at = [&](const Rgb* row, int i, int k) -> Rgb {
    if (scale.Column(area.x0 + i).weight == client_w) return light.linear[Channel(row[i], 16 - 8 * k)];
    return row[width + 3 * i + k];
  };

  for (int y = area.y0; y < area.y1; ++y) {
    Rgb* to = out + std::size_t(y - area.y0) * pitch;
    const SharpScale::Tap tap = scale.Row(y);
    const Rgb* upper = row_of(tap.first, -1);
    if (tap.weight == client_h) {
      std::copy(upper, upper + width, to);
      continue;
    }
    const Rgb* lower = row_of(tap.first + 1, tap.first);
    const Rgb w = Rgb(tap.weight), rest = Rgb(client_h - tap.weight), half = Rgb(client_h / 2);
    for (int i = 0; i < width; ++i) {
      if (upper[i] == lower[i]) {
        to[i] = upper[i];
        continue;
      }
      Rgb pixel = 0;
      for (int k = 0; k < 3; ++k) {
        const Rgb mixed = (light_at(upper, i, k) * w + light_at(lower, i, k) * rest + half) / Rgb(client_h);
        pixel |= Rgb(light.stored[mixed]) << (16 - 8 * k);
      }
      to[i] = pixel;
    }
  }
}

}  // namespace platform
