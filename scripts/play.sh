#!/usr/bin/env bash
# Builds the game (installing what it needs on Debian) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

install_packages "${BUILD_PACKAGES[@]}"
# A build/ made by scripts/test.sh already has everything; a new one gets only
# the game, which needs none of the test packages.
if [ ! -f build/CMakeCache.txt ]; then
  cmake --preset release -DUZU15_TESTS=OFF
fi
cmake --build build --target uzu15 -j"$(nproc)"
exec build/uzu15
