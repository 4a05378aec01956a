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
# the unit tests as WebAssembly under node and the page in Chromium, headless
# and, for real key presses and an input method, on a private Xvfb.
# Fails on the first failure.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

# How long each stage took, printed at the end whether the run passed or not:
# stage NAME starts timing the next stage and prints NAME as its heading.
stage_names=() stage_seconds=()
stage_started=$SECONDS run_started=$SECONDS
stage() {
  end_stage
  stage_names+=("$1")
  stage_started=$SECONDS
  echo "=== $1"
}
end_stage() {
  [ ${#stage_names[@]} -gt ${#stage_seconds[@]} ] && stage_seconds+=($((SECONDS - stage_started)))
  return 0
}
report_times() {
  local status=$? i
  end_stage
  echo "--- time per stage"
  for i in "${!stage_names[@]}"; do
    printf '%6d s  %s\n' "${stage_seconds[$i]}" "${stage_names[$i]}"
  done
  printf '%6d s  in all (%s)\n' $((SECONDS - run_started)) "$([ $status = 0 ] && echo passed || echo "failed in the last stage")"
}
trap report_times EXIT

stage "packages"
install_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}" \
  "${ROBUSTNESS_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"
jobs=$(nproc)

stage "build/: unit and end-to-end tests"
cmake --preset release
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure)

stage "build-deb/: the Debian package, judged by lintian, unpacked and run"
# Any warning or error fails; info and pedantic notes are shown.
deb=$(scripts/package.sh)
lintian --fail-on error,warning --display-info --pedantic "$deb"
WM_CLOSE="$PWD/build/tests/wm_close" tests/package/test_deb.sh "$deb"

stage "build-asan/: tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset asan
cmake --build build-asan -j"$jobs"
(cd build-asan && ctest --output-on-failure)

stage "scripts/robustness.sh: the fuzzer and the whole run under valgrind"
scripts/robustness.sh

stage "build-windows/: the Windows program, its unit and end-to-end tests under Wine"
scripts/build-windows.sh
cmake --build build-windows -j"$jobs"
(cd build-windows && ctest --output-on-failure)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows/CMakeCache.txt)
tests/windows/check_zip.sh "dist/uzu15-$version-windows-x64.zip" build-windows/uzu15.exe

stage "the web page: unit tests as WebAssembly under node, the page in Chromium"
install_packages "${WEB_PACKAGES[@]}" "${WEB_TEST_PACKAGES[@]}"
# Debian's nodejs comes without npm; a node from elsewhere may bring its own.
command -v npm >/dev/null || install_packages npm
scripts/build-web.sh --tests
# The unit tests, then the page's tests (label web, tests/web/CMakeLists.txt),
# after npm ci: several browsers side by side, those that type real X keys
# one at a time and the budgets alone.
(cd build-web && ctest --output-on-failure -j"$jobs")
