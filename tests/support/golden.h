// Golden images: what a window shows, compared pixel for pixel with a PNG in
// tests/golden/. With UZU15_UPDATE_GOLDEN=1 in the environment the PNG is
// written instead (look at it before committing it); where CI is set too,
// the comparison fails instead.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/surface.h"

namespace test_support {

::testing::AssertionResult MatchesGolden(const platform::Surface& shot, const std::string& name);

}  // namespace test_support
