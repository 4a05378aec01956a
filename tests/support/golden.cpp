/*
 * Compares a drawn surface pixel by pixel with the stored PNG of the given name, or writes the
 * surface as that PNG when the environment asks for it. A difference in size ends the comparison
 * at once. Differing pixels are counted, and the drawing then goes to the temporary directory for
 * a look beside the golden image.
 */
#include "support/golden.h"

#include <cstdlib>

#include "support/png_image.h"

namespace test_support {

::testing::AssertionResult MatchesGolden(const platform::Surface& shot, const std::string& name) {
  const std::string path = std::string(UZU15_GOLDEN_DIR) + "/" + name + ".png";
  // Only a value beginning with 1 turns on writing; unset, empty or "0" compares.
  const char* update = std::getenv("UZU15_UPDATE_GOLDEN");
  if (update && *update == '1') {
    // Writing the images turns every comparison into a pass: never where
    // the result is taken as a verdict.
    if (const char* ci = std::getenv("CI"); ci && *ci) {
      return ::testing::AssertionFailure() << "UZU15_UPDATE_GOLDEN=1 is refused because CI is set: " << name
                                           << " was neither compared nor written";
    }
    if (!WritePng(shot, path)) return ::testing::AssertionFailure() << "cannot write " << path;
    return ::testing::AssertionSuccess() << "wrote " << path;
  }
  const auto golden = ReadPng(path);
  if (!golden) return ::testing::AssertionFailure() << "cannot read " << path;
  // The loop below reads both images at the same coordinates, so their sizes must agree first.
  if (golden->Width() != shot.Width() || golden->Height() != shot.Height()) {
    return ::testing::AssertionFailure() << name << ": size " << shot.Width() << "x" << shot.Height()
                                         << ", golden " << golden->Width() << "x" << golden->Height();
  }
  int differing = 0, first_x = -1, first_y = -1;
  for (int y = 0; y < shot.Height(); ++y) {
    for (int x = 0; x < shot.Width(); ++x) {
      if (shot.Pixel(x, y) == golden->Pixel(x, y)) continue;
      // The count is 0 only at the first difference, so this keeps the leftmost one of the topmost
      // differing row.
      if (differing++ == 0) first_x = x, first_y = y;
    }
  }
  if (differing == 0) return ::testing::AssertionSuccess();
  const std::string actual = ::testing::TempDir() + name + ".actual.png";
  WritePng(shot, actual);
  return ::testing::AssertionFailure() << name << ": " << differing << " pixels differ, the first at ("
                                       << first_x << ", " << first_y << "); what was drawn is in " << actual;
}

}  // namespace test_support
