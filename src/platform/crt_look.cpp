#include "platform/crt_look.h"

#include <algorithm>

namespace platform {
namespace {

// Every channel alike, so that the hue stays.
constexpr Rgb Half(Rgb c) { return (c >> 1) & 0x7F7F7Fu; }
constexpr Rgb Quarter(Rgb c) { return (c >> 2) & 0x3F3F3Fu; }

}  // namespace

int CrtScanlineRows(int scale) { return std::max(1, scale / 3); }

Rect WidenByBleed(Rect changed, Rect bounds) {
  return Intersection({changed.x0 - kCrtBleedReach, changed.y0, changed.x1 + kCrtBleedReach, changed.y1}, bounds);
}

// As ComposeScaled, a client row at a time: the row is composed with one
// client pixel more on each side, whose light may reach into the area, then
// widened once into a lit screen row and once into its scanline; the rows of
// the block are copies of those two.
void ComposeCrt(const WindowView& v, int scale, Rect area, Rgb* out, int pitch, std::vector<Rgb>& scratch) {
  if (area.Empty()) return;
  const Rect src = ScaleDown(area, scale);
  const int client_width = v.layout->width;
  const int from = std::max(0, src.x0 - 1), to = std::min(client_width, src.x1 + 1);
  const int width = area.x1 - area.x0;
  scratch.resize(std::size_t(to - from) + 2 * std::size_t(width));
  Rgb* const row = scratch.data();
  Rgb* const lit = row + (to - from);
  Rgb* const dark = lit + width;
  const auto at = [&](int sx) { return sx >= from && sx < to ? row[sx - from] : Rgb(0); };
  const int scanline_from = scale - CrtScanlineRows(scale);
  for (int sy = src.y0; sy < src.y1; ++sy) {
    ComposeWindow(v, {from, sy, to, sy + 1}, row, to - from);
    for (int sx = src.x0; sx < src.x1; ++sx) {
      const int x0 = std::max(area.x0, sx * scale), x1 = std::min(area.x1, (sx + 1) * scale);
      Rgb* block = lit + (x0 - area.x0);
      const Rgb c = at(sx);
      std::fill(block, block + (x1 - x0), c);
      if (c != 0) continue;
      // A dark dot: its outermost columns take the light of a lit neighbour.
      if (x0 == sx * scale) block[0] = Quarter(at(sx - 1));
      if (x1 == (sx + 1) * scale) block[x1 - x0 - 1] = Quarter(at(sx + 1));
    }
    std::transform(lit, lit + width, dark, Half);
    const int y0 = std::max(area.y0, sy * scale), y1 = std::min(area.y1, (sy + 1) * scale);
    for (int y = y0; y < y1; ++y) {
      const Rgb* line = y - sy * scale < scanline_from ? lit : dark;
      std::copy(line, line + width, out + std::size_t(y - area.y0) * pitch);
    }
  }
}

}  // namespace platform
