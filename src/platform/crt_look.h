// The monitor's glass: an optional look for a window shown at a scale of 2
// or more. The bottom rows of every dot's block are a darker scanline, and a
// lit dot's light bleeds one screen pixel into the dark dot beside it, left
// and right. Every colour it makes is a lit colour at a lower brightness
// (half on a scanline, a quarter for the bleed, an eighth for both): each
// channel divided alike, so the machine's eight colours only grow dimmer and
// no new hue appears. At 1x a dot has no rows to spare and the look is off.
//
// Below 4x the glass keeps whole scales: resampled, its lines one or two
// pixels thick would beat against the pixel grid (at 2.63x a false pattern
// every 4 pixels). From 4x up it is drawn at the picture's own factor, in
// continuous coordinates and integrated over each window pixel, as the
// sharp picture is (resample.h): each dot row's bottom third is scanline,
// each window row takes as much of it as it covers, so every dot row gives
// the same light wherever it falls and nothing beats.
#pragma once

#include <vector>

#include "platform/compose.h"
#include "platform/resample.h"
#include "platform/window_scaling.h"

namespace platform {

// How far a lit dot's light reaches into its dark neighbours, in screen
// pixels: a change to a dot changes the screen this far beyond its block.
inline constexpr int kCrtBleedReach = 1;

// The rows at the bottom of each block that are scanline at this scale: a
// third of the block, rounded down, and at least one (1 of 2, 3, 4 or 5,
// 2 of 6, 7 or 8), so the lines stay about as thick at any scale.
int CrtScanlineRows(int scale);

// ComposeScaled with the look, for a scale of 2 or more; the same contract.
void ComposeCrt(const WindowView& view, int scale, Rect area, Rgb* out, int pitch, std::vector<Rgb>& scratch);

// The least factor, across and down, at which the glass is drawn at any
// factor rather than at a whole scale.
inline constexpr int kCrtAnyFactorFrom = 4;

// The glass's weights for showing `client` pixels as `picture` pixels, at
// least kCrtAnyFactorFrom times as large each way, built once per pair of
// sizes. Across, each dot is three spans: the window pixel at its left
// edge, where a dark dot takes the bleed of its left neighbour, its middle,
// and the window pixel at its right edge; down, each dot row is two: its
// lit top two thirds and its scanline.
class CrtScale {
 public:
  CrtScale(Size client, Size picture);

  Size Client() const { return client_; }
  Size Picture() const { return picture_; }
  const Taps& Columns() const { return columns_; }
  const Taps& Rows() const { return rows_; }

 private:
  Size client_, picture_;
  Taps columns_, rows_;
};

// ComposeCrt at any factor of kCrtAnyFactorFrom or more: `area` in picture
// pixels, within the picture.
void ComposeCrtSharp(const WindowView& view, const CrtScale& scale, Rect area, Rgb* out, int pitch,
                     std::vector<Rgb>& scratch);

// The screen pixels to compose again when `changed` changed: widened by the
// bleed's reach on the left and right, within `bounds`.
Rect WidenByBleed(Rect changed, Rect bounds);

}  // namespace platform
