#!/usr/bin/env bash
# Builds everything (installing what it needs on Debian) and runs every test:
# in build/ the unit and end-to-end tests (each end-to-end test starts its own
# Xvfb, so no display is needed) and the checks of what gets installed; then
# the Debian package (scripts/package.sh) through lintian; then in
# build-asan/ the tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the fuzzer for a bounded time and the
# whole run under valgrind (scripts/robustness.sh), then the Windows program,
# cross-compiled in build-windows/ with its tests run under Wine
# (scripts/build-windows.sh), and last the web page (scripts/build-web.sh):
# the unit tests as WebAssembly under node and the page in headless Chromium.
# Fails on the first failure.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

install_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}" \
  "${ROBUSTNESS_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"
jobs=$(nproc)

echo "=== build/: unit and end-to-end tests"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DUZU15_TESTS=ON
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure)

echo "=== build-deb/: the Debian package, judged by lintian"
# Any warning or error fails; info and pedantic notes are shown.
deb=$(scripts/package.sh)
lintian --fail-on error,warning --display-info --pedantic "$deb"

echo "=== build-asan/: tests under AddressSanitizer and UndefinedBehaviorSanitizer"
sanitize="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DUZU15_TESTS=ON -DUZU15_GUI=OFF -DUZU15_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$sanitize" -DCMAKE_EXE_LINKER_FLAGS="$sanitize"
cmake --build build-asan -j"$jobs"
(cd build-asan && ctest --output-on-failure)

scripts/robustness.sh

echo "=== build-windows/: the Windows program, its unit and end-to-end tests under Wine"
scripts/build-windows.sh
cmake --build build-windows -j"$jobs"
(cd build-windows && ctest --output-on-failure)

echo "=== the web page: unit tests as WebAssembly under node, the page in headless Chromium"
install_packages "${WEB_PACKAGES[@]}" "${WEB_TEST_PACKAGES[@]}"
# Debian's nodejs comes without npm; a node from elsewhere may bring its own.
command -v npm >/dev/null || install_packages npm
scripts/build-web.sh --tests
(cd build-web && ctest --output-on-failure)
(cd tests/web && npm ci --no-audit --no-fund)
node tests/web/locale_test.mjs
node tests/web/page_test.mjs dist/web
node tests/web/window_test.mjs dist/web
# The budgets are measured and reported, not enforced: on a shared or slow
# machine they say more about the machine than about the page.
node tests/web/budgets.mjs dist/web || true
