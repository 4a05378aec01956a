# The environment every Wine run of the tests shares, sourced by the scripts
# here: quiet, no offer to download Mono or Gecko (no program here needs
# them), and the given prefix.
#   source wine_env.sh PREFIX
export WINEPREFIX=$1
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# Wine starts 64-bit programs only: no 32-bit Wine is installed.
export WINEARCH=win64
