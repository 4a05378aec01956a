#!/usr/bin/env bash
# Builds the game as a static web page in dist/web/ (index.html, uzu15.js,
# the module uzu15.wasm, its copy as a script for pages opened from disk, and
# the icon favicon.ico), installing what it needs on Debian.
#
#   scripts/build-web.sh [--tests]   --tests: the unit tests under node too
#
# Two builds: build-web-native/ burns the Kanji ROM, writes the code page 932
# table and draws the icon with native tools (FreeType, glibc, libpng),
# build-web/ compiles the tables and the game with Emscripten.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
tests=OFF
[ "${1:-}" = "--tests" ] && tests=ON

install_packages "${WEB_PACKAGES[@]}"
[ "$tests" = ON ] && install_packages "${WEB_TEST_PACKAGES[@]}"
jobs=$(nproc)
jobs=$((jobs > 2 ? 2 : jobs))
# Emscripten's optimizer loads acorn from Debian's node modules.
export NODE_PATH=/usr/share/nodejs

echo "=== build-web-native/: the Kanji ROM, the code page 932 table and the icon"
cmake -S . -B build-web-native -DCMAKE_BUILD_TYPE=Release -DUZU15_TESTS=OFF -DUZU15_GUI=OFF -DUZU15_BENCH=OFF \
  -DUZU15_ICON_GEN=ON
cmake --build build-web-native --target kanji_rom_data cp932_table_data icon_gen -j"$jobs"
mkdir -p build-web-native/icons
build-web-native/tools/icon_gen build-web-native/icons

echo "=== build-web/: WebAssembly"
emcmake cmake -S . -B build-web -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)" -DCMAKE_BUILD_TYPE=Release -DUZU15_TESTS="$tests" -DUZU15_GUI=OFF \
  -DUZU15_BENCH=OFF -DUZU15_SOAK=OFF -DUZU15_E2E=OFF \
  -DUZU15_KANJI_ROM_DATA="$PWD/build-web-native/src/kanji_rom_data.cpp" \
  -DUZU15_CP932_TABLE_DATA="$PWD/build-web-native/src/cp932_table_data.cpp"
cmake --build build-web -j"$jobs"

rm -rf dist/web
mkdir -p dist/web
cp build-web/web/index.html build-web/web/uzu15.js build-web/web/uzu15.wasm build-web/web/uzu15.wasm.js dist/web/
cp build-web-native/icons/icon.ico dist/web/favicon.ico
echo "dist/web/: $(du -cb dist/web/* | tail -n 1 | cut -f1) bytes"
