#include "platform/sharp_scale.h"

namespace platform {
namespace {

// Measured in units of which a window pixel is `client` long and a dot
// `picture` long.
Taps DotTaps(int client, int picture) {
  return TapsOver(picture, client, [picture](int dot) { return static_cast<long long>(dot + 1) * picture; });
}

}  // namespace

SharpScale::SharpScale(Size client, Size picture)
    : client_(client),
      picture_(picture),
      columns_(DotTaps(client.width, picture.width)),
      rows_(DotTaps(client.height, picture.height)) {}

// The spans are the dots themselves, a client row at a time.
void ComposeSharp(const WindowView& view, const SharpScale& scale, Rect area, Rgb* out, int pitch,
                  std::vector<Rgb>& scratch) {
  Resample(
      scale.Columns(), scale.Rows(), scale.Client().width, area,
      [&view](int sy, int from, int to, Rgb* row) { ComposeWindow(view, {from, sy, to, sy + 1}, row, to - from); },
      out, pitch, scratch);
}

}  // namespace platform
