// Resampling a picture made of spans of one colour (dots, or the parts of
// dots that the glass lights differently) to window pixels, by exact area
// weighting: each window pixel is the light of the spans under it, each
// weighted by how much of the pixel it covers. Every span is at least a
// window pixel long, so a window pixel meets at most two spans across and
// two down, and one weight per column and one per row say it all; the
// weights are whole numbers, so every front end makes the same bytes.
#pragma once

#include <functional>
#include <vector>

#include "platform/surface.h"

namespace platform {

// Window pixel j takes span `first` with `weight` out of the axis's whole,
// and the next span the rest; a weight of the whole is a pixel within one
// span.
struct Tap {
  int first = 0;
  int weight = 0;
};

// One axis: its taps, window pixel by window pixel, and the whole their
// weights are out of (a window pixel's length in the units the spans are
// measured in).
struct Taps {
  std::vector<Tap> taps;
  int whole = 1;
};

// The taps of `pixels` window pixels, each `whole` units long, over spans
// that lie end to end from 0, span k ending at `end(k)`; each span at least
// `whole` long.
Taps TapsOver(int pixels, int whole, const std::function<long long(int)>& end);

// Writes spans [from, to) of span row `row` to `out`.
using SpanRow = std::function<void(int row, int from, int to, Rgb* out)>;

// Window pixels `area` of a picture of `spans` spans across whose rows come
// from `source`, to `out`, whose row `y` starts at out[(y - area.y0) *
// pitch]. `scratch` is working memory the caller keeps between calls.
void Resample(const Taps& columns, const Taps& rows, int spans, Rect area, const SpanRow& source, Rgb* out,
              int pitch, std::vector<Rgb>& scratch);

}  // namespace platform
