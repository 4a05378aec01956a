# The Debian packages the project needs, in one place, and the one way both
# scripts install them. Sourced by scripts/play.sh and scripts/test.sh.

# What every build needs, whatever it is built for: CMake and a native
# compiler (make: CMake's default generator, which a bare machine may lack),
# and for the build's own tools the fonts burnt into the Kanji ROM (FreeType,
# xfonts-base) and libpng for the icons.
BASE_PACKAGES=(cmake make g++ libfreetype-dev xfonts-base libpng-dev)
# What the end-to-end tests drive the real programs with, on Linux and under
# Wine alike: a private X server, typed keys, window facts, screenshots, a
# keymap of the test's own (xmodmap, in x11-xserver-utils), the dates and
# times of other locales, a clock set to other days (faketime), and node for
# the page's tests' solver, which brings a dealt game to a known board
# (tests/e2e/board_path.mjs).
X_TEST_PACKAGES=(xvfb xdotool x11-utils x11-xserver-utils imagemagick locales-all faketime nodejs)

# To build and play: SDL2, found with pkg-config; ATK and its AT-SPI bridge,
# through which screen readers read the Linux program.
BUILD_PACKAGES=("${BASE_PACKAGES[@]}" pkg-config libsdl2-dev libatk1.0-dev libatk-bridge2.0-dev)
# To run the tests as well. openbox and weston: a real window manager and a
# nested Wayland compositor; libgl1-mesa-dri and libegl-mesa0: Mesa's
# software renderer, which SDL's own framebuffer path draws with on the
# test's 30-bit X server and on Wayland.
# ibus and ibus-mozc: a real Japanese input method, run on a private session
# bus (dbus-daemon; dbus-bin for dbus-send and dbus-monitor), which the tests
# type through (tests/e2e/ime_lib.sh); python3-gi and gir1.2-ibus-1.0 for
# its probe, a client of IBus that sees Mozc ready.
# The Linux program under a real screen reader (tests/e2e/orca_lib.sh):
# Orca, speech-dispatcher with espeak-ng, the AT-SPI bus (at-spi2-core), and
# gir1.2-atspi-2.0 for the test's own client of that bus (atspi_probe.py).
TEST_PACKAGES=(libgtest-dev "${X_TEST_PACKAGES[@]}" libbenchmark-dev openbox weston libgl1-mesa-dri libegl-mesa0
  ibus ibus-mozc dbus-daemon dbus-bin python3-gi gir1.2-ibus-1.0
  orca speech-dispatcher espeak-ng at-spi2-core gir1.2-atspi-2.0)
# To build the Debian package and check it and what it installs: CPack
# finds the run-time dependencies with dpkg-shlibdeps (dpkg-dev); the
# validators of desktop entries, AppStream metainfo and Debian packages, and
# groff for the man page.
PACKAGE_PACKAGES=(dpkg-dev desktop-file-utils appstream lintian groff-base)
# The fuzzer and sanitizer runtimes (clang) and memcheck, for scripts/robustness.sh.
ROBUSTNESS_PACKAGES=(clang libclang-rt-14-dev valgrind)
# The Windows program, cross-compiled (scripts/build-windows.sh): the mingw-w64
# compiler and binutils (windres, objdump), zlib for its tests' PNG, zip for
# the download and unzip to check it; GoogleTest's sources, built for
# Windows; libx11-dev for the test tool that closes a window (built
# natively). Its tests run under Wine (wine64: 64-bit only) on Xvfb, driven
# like the Linux ones. wixl builds the installer (.msi); msitools' msiinfo
# reads its tables back in the tests.
WINDOWS_PACKAGES=("${BASE_PACKAGES[@]}" g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 libz-mingw-w64-dev
  libgtest-dev zip unzip wine wine64 libx11-dev "${X_TEST_PACKAGES[@]}" wixl msitools)
# xlogo, the reference program scripts/bench.sh measures against.
BENCH_PACKAGES=(x11-apps)
# The web page (scripts/build-web.sh): Emscripten, whose optimizer needs
# Debian's acorn module; to test it, GoogleTest's sources for the unit tests
# and Chromium driven from node (npm fetches the driver), headless, and with
# a window on a private X server for real key presses and the input method
# the desktop tests type through, which Chromium reaches through GTK's IBus
# module (ibus-gtk3).
WEB_PACKAGES=("${BASE_PACKAGES[@]}" emscripten node-acorn)
WEB_TEST_PACKAGES=(chromium libgtest-dev "${X_TEST_PACKAGES[@]}" ibus ibus-mozc ibus-gtk3 dbus-daemon dbus-bin
  python3-gi gir1.2-ibus-1.0
  # The page under a real screen reader (tests/web/orca/).
  orca speech-dispatcher espeak-ng at-spi2-core
  # From a key typed through the X server to the browser's window changed
  # (tests/web/key_to_screen.py: XTest and DAMAGE).
  python3-xlib)
# scripts/ci-fresh.sh, on the machine that runs it: debootstrap makes the
# fresh root, bubblewrap enters it.
CI_FRESH_PACKAGES=(debootstrap bubblewrap)

# Prints the packages among the arguments that are not installed.
missing_packages() {
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q ' installed$' || echo "$package"
  done
}

# Installs whichever of the packages given are missing. As root it runs
# apt-get; anyone else is shown the command to run, and the script stops.
install_packages() {
  local missing
  mapfile -t missing < <(missing_packages "$@")
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Some packages are missing. Install them with:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing ${missing[*]}"
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
}
