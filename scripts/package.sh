#!/usr/bin/env bash
# Builds the Debian package of the game in build-deb/ (installing what it
# needs on Debian): the program alone, compiled with Debian's hardening flags,
# packed by CPack as build-deb/uzu15_<version>_<arch>.deb. Its path is the
# one line on stdout; the build's own output goes to stderr.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

install_packages "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"

# The flags Debian builds its own packages with (stack protector, fortified
# C library calls, read-only relocations, immediate binding). CMake reads
# CXXFLAGS and LDFLAGS when it first configures a build folder; it has no
# place for CPPFLAGS, so they go in with the compiler flags.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CXXFLAGS LDFLAGS

rm -rf build-deb
cmake --preset deb >&2
cmake --build build-deb -j"$(nproc)" >&2
(cd build-deb && cpack -G DEB >&2)
ls build-deb/uzu15_*.deb
