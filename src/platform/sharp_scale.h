// A window's client area shown at any size of at least 1x, not only at whole
// scales: each window pixel is the mean of the client pixels ("dots") under
// it, each weighted by how much of the window pixel it covers
// (resample.h). At a factor of 1 or more a window pixel spans at most two
// dots across and two down.
#pragma once

#include "platform/compose.h"
#include "platform/resample.h"
#include "platform/window_scaling.h"

namespace platform {

// The weights for showing `client` pixels as `picture` pixels, built once per
// pair of sizes. Along each axis, window pixel j takes dot `first` with
// `weight` out of the axis's client length, and the next dot the rest; a
// weight of the whole length is a pixel within one dot.
class SharpScale {
 public:
  using Tap = platform::Tap;

  // Each of `picture`'s lengths at least `client`'s.
  SharpScale(Size client, Size picture);

  Size Client() const { return client_; }
  Size Picture() const { return picture_; }
  Tap Column(int x) const { return columns_.taps[std::size_t(x)]; }
  Tap Row(int y) const { return rows_.taps[std::size_t(y)]; }
  const Taps& Columns() const { return columns_; }
  const Taps& Rows() const { return rows_; }

 private:
  Size client_, picture_;
  Taps columns_, rows_;
};

// ComposeScaled's contract at any size: `area` in picture pixels, within the
// picture.
void ComposeSharp(const WindowView& view, const SharpScale& scale, Rect area, Rgb* out, int pitch,
                  std::vector<Rgb>& scratch);

}  // namespace platform
