#include "platform/crt_look.h"

#include <algorithm>

namespace platform {
namespace {

// Every channel alike, so that the hue stays.
constexpr Rgb Half(Rgb c) { return (c >> 1) & 0x7F7F7Fu; }
constexpr Rgb Quarter(Rgb c) { return (c >> 2) & 0x3F3F3Fu; }

}  // namespace

CrtScale::CrtScale(Size client, Size picture) : client_(client), picture_(picture) {
  // Across, in units of which a window pixel is the client's width long and
  // a dot the picture's: the bleed reaches one window pixel into a dot.
  const long long dot = picture.width, pixel = client.width;
  columns_ = TapsOver(picture.width, client.width, [dot, pixel](int span) {
    const long long at = span / 3 * dot;
    switch (span % 3) {
      case 0: return at + kCrtBleedReach * pixel;
      case 1: return at + dot - kCrtBleedReach * pixel;
      default: return at + dot;
    }
  });
  // Down, in units of which a window row is three times the client's height
  // long and a dot row three times the picture's: its scanline, the bottom
  // third, is then the picture's height long.
  const long long row = 3LL * picture.height, third = picture.height;
  rows_ = TapsOver(picture.height, 3 * client.height,
                   [row, third](int span) { return span / 2 * row + (span % 2 ? row : row - third); });
}

// Each dot row is composed once, with a dot more on each side, whose light
// may reach into the spans asked for, and made into its lit spans; its
// scanline, the span row after it, is those at half the light.
void ComposeCrtSharp(const WindowView& view, const CrtScale& scale, Rect area, Rgb* out, int pitch,
                     std::vector<Rgb>& scratch) {
  const int client_width = scale.Client().width;
  std::vector<Rgb> dots, lit;
  int lit_row = -1, lit_from = 0, lit_to = 0;  // the spans `lit` holds
  const auto row = [&](int span_row, int from, int to, Rgb* spans) {
    const int sy = span_row / 2, first = from / 3, last = (to - 1) / 3;
    if (sy != lit_row || from < lit_from || to > lit_to) {
      const int dot0 = std::max(0, first - 1), dot1 = std::min(client_width, last + 2);
      dots.resize(std::size_t(dot1 - dot0));
      ComposeWindow(view, {dot0, sy, dot1, sy + 1}, dots.data(), dot1 - dot0);
      const auto at = [&](int sx) { return sx >= dot0 && sx < dot1 ? dots[std::size_t(sx - dot0)] : Rgb(0); };
      lit.resize(std::size_t(3 * (last + 1 - first)));
      Rgb* span = lit.data();
      for (int sx = first; sx <= last; ++sx, span += 3) {
        const Rgb c = at(sx);
        // A dark dot: its outermost window pixels take the light of a lit
        // neighbour.
        span[0] = c ? c : Quarter(at(sx - 1));
        span[1] = c;
        span[2] = c ? c : Quarter(at(sx + 1));
      }
      lit_row = sy;
      lit_from = 3 * first;
      lit_to = 3 * (last + 1);
    }
    const Rgb* from_lit = lit.data() + (from - lit_from);
    if (span_row % 2 == 0) {
      std::copy(from_lit, from_lit + (to - from), spans);
    } else {
      for (int i = 0; i < to - from; ++i) spans[i] = Half(from_lit[i]);
    }
  };
  Resample(scale.Columns(), scale.Rows(), 3 * client_width, area, row, out, pitch, scratch);
}

int CrtScanlineRows(int scale) { return std::max(1, scale / 3); }

Rect WidenByBleed(Rect changed, Rect bounds) {
  return Intersection({changed.x0 - kCrtBleedReach, changed.y0, changed.x1 + kCrtBleedReach, changed.y1}, bounds);
}

// As ComposeScaled, a client row at a time: the row is composed with one
// client pixel more on each side, whose light may reach into the area, then
// widened once into a lit screen row and darkened once into its scanline,
// each straight into the first output row that takes it; the block's other
// rows are copies of those.
void ComposeCrt(const WindowView& v, int scale, Rect area, Rgb* out, int pitch, std::vector<Rgb>& scratch) {
  if (area.Empty()) return;
  const Rect src = ScaleDown(area, scale);
  const int client_width = v.layout->width;
  const int from = std::max(0, src.x0 - 1), to = std::min(client_width, src.x1 + 1);
  const int width = area.x1 - area.x0;
  scratch.resize(std::size_t(to - from) + std::size_t(width));
  Rgb* const row = scratch.data();
  const auto at = [&](int sx) { return sx >= from && sx < to ? row[sx - from] : Rgb(0); };
  const int scanline_from = scale - CrtScanlineRows(scale);
  for (int sy = src.y0; sy < src.y1; ++sy) {
    ComposeWindow(v, {from, sy, to, sy + 1}, row, to - from);
    const int y0 = std::max(area.y0, sy * scale), y1 = std::min(area.y1, (sy + 1) * scale);
    const int dark_y0 = std::clamp(sy * scale + scanline_from, y0, y1);
    const auto out_row = [&](int y) { return out + std::size_t(y - area.y0) * pitch; };
    // Where the block's rows are all scanline, the lit row is only a step.
    Rgb* const lit = y0 < dark_y0 ? out_row(y0) : row + (to - from);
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
    for (int y = y0 + 1; y < dark_y0; ++y) std::copy(lit, lit + width, out_row(y));
    if (dark_y0 >= y1) continue;
    Rgb* const dark = out_row(dark_y0);
    for (int i = 0; i < width; ++i) dark[i] = Half(lit[i]);
    for (int y = dark_y0 + 1; y < y1; ++y) std::copy(dark, dark + width, out_row(y));
  }
}

}  // namespace platform
