#include "platform/resample.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace platform {
namespace {

// Spans are mixed as light, not as the stored values: half a white dot and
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
    // two spans never leaves the range between them.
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

Rgb Channel(Rgb c, int shift) { return (c >> shift) & 0xFF; }

// Marks a column across two spans of one colour, whose light is its
// colour's: no light is ever this large.
constexpr Rgb kUnmixed = ~Rgb(0);

}  // namespace

// Measured in units of which a window pixel is `whole` long: window pixel j
// covers [j * whole, (j + 1) * whole).
Taps TapsOver(int pixels, int whole, const std::function<long long(int)>& end) {
  Taps axis{std::vector<Tap>(std::size_t(std::max(0, pixels))), whole};
  int span = 0;
  for (int j = 0; j < pixels; ++j) {
    const long long start = static_cast<long long>(j) * whole;
    while (end(span) <= start) ++span;
    axis.taps[std::size_t(j)] = {span, int(std::min<long long>(start + whole, end(span)) - start)};
  }
  return axis;
}

// Each span row that the area needs is made once and widened once, to the
// area's width: a window row within one span row is a copy of it, a row
// across two mixes their light. Rows come in order, so two kept rows
// suffice. Most of a picture is runs of one colour, where a mix changes
// nothing: only pixels whose two spans differ are mixed, and only the
// columns across two spans that differ keep their light, the others' is
// their colour's.
void Resample(const Taps& columns, const Taps& rows, int spans, Rect area, const SpanRow& source, Rgb* out,
              int pitch, std::vector<Rgb>& scratch) {
  if (area.Empty()) return;
  const Light& light = TheLight();
  const int width = area.x1 - area.x0;
  const int whole_x = columns.whole, whole_y = rows.whole;
  const auto column = [&](int x) { return columns.taps[std::size_t(x)]; };
  const Tap last = column(area.x1 - 1);
  const int span0 = column(area.x0).first;
  const int span1 = std::min(spans, last.first + (last.weight < whole_x ? 2 : 1));
  const int count = span1 - span0;
  // A row's slot: its finished pixels, then the light of those across two
  // spans, three channels each.
  const std::size_t slot = std::size_t(width) * 4;
  scratch.resize(std::size_t(count) + 2 * slot);
  Rgb* const made = scratch.data();
  Rgb* const slots[2] = {made + count, made + count + slot};
  int kept[2] = {-1, -1};

  const auto widen = [&](int sy, Rgb* row) {
    source(sy, span0, span1, made);
    Rgb* lit = row + width;
    for (int x = area.x0; x < area.x1; ++x, lit += 3) {
      const Tap tap = column(x);
      const Rgb a = made[tap.first - span0];
      Rgb& pixel = row[x - area.x0];
      if (tap.weight == whole_x) {
        pixel = a;
        continue;
      }
      const Rgb b = made[tap.first + 1 - span0];
      if (a == b) {
        pixel = a;
        lit[0] = kUnmixed;
        continue;
      }
      pixel = 0;
      for (int k = 0; k < 3; ++k) {
        const int shift = 16 - 8 * k;
        const Rgb mixed = (light.linear[Channel(a, shift)] * Rgb(tap.weight) +
                           light.linear[Channel(b, shift)] * Rgb(whole_x - tap.weight) + Rgb(whole_x / 2)) /
                          Rgb(whole_x);
        lit[k] = mixed;
        pixel |= Rgb(light.stored[mixed]) << shift;
      }
    }
  };
  // The slot holding span row `sy`, widened now if neither holds it; `keep`
  // is the row that must stay.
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
    const Rgb* lit = row + width + 3 * i;
    if (column(area.x0 + i).weight == whole_x || lit[0] == kUnmixed) return light.linear[Channel(row[i], 16 - 8 * k)];
    return lit[k];
  };

  for (int y = area.y0; y < area.y1; ++y) {
    Rgb* to = out + std::size_t(y - area.y0) * pitch;
    const Tap tap = rows.taps[std::size_t(y)];
    const Rgb* upper = row_of(tap.first, -1);
    if (tap.weight == whole_y) {
      std::copy(upper, upper + width, to);
      continue;
    }
    const Rgb* lower = row_of(tap.first + 1, tap.first);
    const Rgb w = Rgb(tap.weight), rest = Rgb(whole_y - tap.weight), half = Rgb(whole_y / 2);
    for (int i = 0; i < width; ++i) {
      if (upper[i] == lower[i]) {
        to[i] = upper[i];
        continue;
      }
      Rgb pixel = 0;
      for (int k = 0; k < 3; ++k) {
        const Rgb mixed = (light_at(upper, i, k) * w + light_at(lower, i, k) * rest + half) / Rgb(whole_y);
        pixel |= Rgb(light.stored[mixed]) << (16 - 8 * k);
      }
      to[i] = pixel;
    }
  }
}

}  // namespace platform
