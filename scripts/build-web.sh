#!/usr/bin/env bash
# Builds the game as a static web page in dist/web/ (index.html, uzu15.js,
# the module uzu15.wasm, its copy as a script for pages opened from disk, the
# icon favicon.ico, and for playing offline and installed the manifest, its
# icons and the service worker sw.js), installing what it needs on Debian.
#
#   scripts/build-web.sh [--tests]   --tests: the unit tests under node too
#
# The build (CMake preset "web" or "web-tests", in build-web/) compiles the
# game with Emscripten; as the Windows build does, it first builds its tools
# natively (the Kanji ROM, the code page 932 table from glibc's iconv, the
# icon), since none of them can run as WebAssembly.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
preset=web
[ "${1:-}" = "--tests" ] && preset=web-tests

install_packages "${WEB_PACKAGES[@]}"
[ "$preset" = web-tests ] && install_packages "${WEB_TEST_PACKAGES[@]}"
jobs=$(nproc)
jobs=$((jobs > 2 ? 2 : jobs))
# Emscripten's optimizer loads acorn from Debian's node modules.
export NODE_PATH=/usr/share/nodejs

cmake --preset "$preset"
cmake --build build-web -j"$jobs"

rm -rf dist/web
mkdir -p dist/web
cp build-web/web/index.html build-web/web/uzu15.js build-web/web/uzu15.wasm build-web/web/uzu15.wasm.js \
  build-web/web/favicon.ico build-web/web/manifest.webmanifest build-web/web/sw.js build-web/web/icon-*.png \
  build-web/web/icon.svg dist/web/
echo "dist/web/: $(du -cb dist/web/* | tail -n 1 | cut -f1) bytes"
