// The monitor's glass: an optional look for a window shown at a scale of 2
// or more. The bottom rows of every dot's block are a darker scanline, and a
// lit dot's light bleeds one screen pixel into the dark dot beside it, left
// and right. Every colour it makes is a lit colour at a lower brightness
// (half on a scanline, a quarter for the bleed, an eighth for both): each
// channel divided alike, so the machine's eight colours only grow dimmer and
// no new hue appears. At 1x a dot has no rows to spare and the look is off.
#pragma once

#include <vector>

#include "platform/compose.h"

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

// The screen pixels to compose again when `changed` changed: widened by the
// bleed's reach on the left and right, within `bounds`.
Rect WidenByBleed(Rect changed, Rect bounds);

}  // namespace platform
