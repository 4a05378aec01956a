#!/usr/bin/env bash
# Builds the game as a static web page in dist/web/ (index.html, the script
# uzu15.<hash>.js, the module uzu15.<hash>.wasm, its copy as a script for
# pages opened from disk, uzu15.<hash>.wasm.js, each named by its contents, the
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
# The script and the module under the names of this build's contents
# (tools/hashed_names.mjs), which index.html loads.
cp build-web/web/index.html $(node -p 'Object.values(require("./build-web/src/web_names.json")).map(n => "build-web/web/" + n).join(" ")') \
  build-web/web/favicon.ico build-web/web/manifest.webmanifest build-web/web/sw.js build-web/web/icon-*.png \
  build-web/web/icon.svg dist/web/
echo "dist/web/: $(du -cb dist/web/* | tail -n 1 | cut -f1) bytes"
