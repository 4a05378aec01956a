// Reading and writing PNG images of surfaces, for golden-image tests.
#pragma once

#include <optional>
#include <string>

#include "platform/surface.h"

namespace test_support {

bool WritePng(const platform::Surface& surface, const std::string& path);
std::optional<platform::Surface> ReadPng(const std::string& path);

}  // namespace test_support
