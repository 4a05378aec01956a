# The Windows program typing through IBus with Mozc (tests/e2e/ime_lib.sh)
# under Wine, sourced after lib.sh:
#
#   ime_start_wine    # the input method, a Wine prefix of its user; sets UZU15
#
# IME_WINEDEBUG, if set, is Wine's WINEDEBUG for the program (and Wine's
# traces go to its stderr, UZU15_STDERR).
#
# The stack runs as the unprivileged IME_UID, and Wine refuses a prefix that
# user does not own: the prefix made for the other tests is root's. So the
# user gets one of its own in IME_HOME, made here (about half a minute; it
# goes with IME_HOME when the test ends). Wine runs in Japanese: only with a
# Chinese, Japanese or Korean locale does its X11 driver ask XIM to leave
# the composition to the program (on-the-spot) rather than have the input
# method show it somewhere of its own.
source "$E2E_DIR/ime_lib.sh"

export LC_ALL=ja_JP.UTF-8
# Wine's first start as that user: the prefix.
IME_WINE_SECONDS=120

ime_start_wine() {
  ime_start
  local wine_as_user=("${IME_AS[@]}" env WINEPREFIX="$IME_HOME/wine" WINEDEBUG="${IME_WINEDEBUG:--all}"
    WINEDLLOVERRIDES="$WINEDLLOVERRIDES" WINEARCH=win64) exe
  timeout "$((IME_WINE_SECONDS * E2E_SLOWDOWN))" "${wine_as_user[@]}" \
    sh -c 'wineboot -i && wineserver -w' >"$IME_HOME/wineboot.log" 2>&1 ||
    ime_fail_with_log wineboot.log "no Wine prefix for user $IME_UID within $IME_WINE_SECONDS s"
  [ -f "$IME_HOME/wine/system.reg" ] || ime_fail_with_log wineboot.log "wineboot made no prefix in $IME_HOME/wine"
  exe=$(ime_copy_for_user "$UZU15_EXE")
  UZU15=$IME_HOME/uzu15_under_wine
  {
    echo '#!/bin/sh'
    printf 'exec'
    printf ' %q' "${wine_as_user[@]}" wine "$exe"
    printf ' "$@"\n'
  } >"$UZU15"
  chmod 755 "$UZU15"
}
