#!/usr/bin/env bash
# The program's windows as a screen reader finds them through UI Automation,
# as far as Wine 8.0 has it: a client in another process (uia_probe.exe)
# gets each window's element through the window's WM_GETOBJECT and reads the
# program's own provider. The main window is a Window named by its caption
# with the screen's text as its help text and description, following the
# screen, and no child; the help window a dialog named by its title row,
# with its text and one child, its OK button; closed, it is gone from the
# tree; UI Automation is loaded only once a client has asked, or at start
# when a screen reader runs. (Wine 8.0
# raises no notification: it has no UiaRaiseNotificationEvent, and the
# program goes without, as on Windows before 10 version 1709. Nor can its
# clients reach a pattern, so the button's Invoke is not tried here.)
set -euo pipefail
source "$(dirname "$0")/lib.sh"

PROBE_SECONDS=60

# Check: the probe's report of the program's windows ($SEEN, one property
# a line) has, for one window, every line given ("Name=15 puzzle") or
# matched ("HelpText~=TEXT": the help text holds TEXT, its new lines
# written \n), and the program has $WINDOWS windows.
probe_shows() {
  expect_alive "asking for the windows' elements"
  SEEN=$(wine "$UIA_PROBE" uzu15 2>/dev/null | tr -d '\r') || return 1
  [ "$(grep -cx window <<<"$SEEN")" = "$WINDOWS" ] || return 1
  local n
  for n in $(seq 1 "$WINDOWS"); do
    element_has "$(awk -v n="$n" '/^window$/ {k++; next} k == n' <<<"$SEEN")" "$@" && return 0
  done
  return 1
}
element_has() {
  local element=$1 want
  shift
  for want in "$@"; do
    case $want in
      *"~="*) grep "^${want%%~=*}=" <<<"$element" | grep -qF -- "${want#*~=}" || return 1 ;;
      *) grep -qxF -- "$want" <<<"$element" || return 1 ;;
    esac
  done
}
# wait_probe WINDOWS WHAT LINES...
wait_probe() {
  WINDOWS=$1
  local what=$2
  shift 2
  wait_for "$PROBE_SECONDS" "$what" probe_shows "$@"
}

# Check: the program's process has uiautomationcore.dll loaded (Wine maps
# each DLL's file).
has_ui_automation() { grep -q 'uiautomationcore\.dll' "/proc/$UZU15_PID/maps"; }

start_uzu15
wait_screen title "the title" matches_image "$GOLDEN/title.png" 0 0
has_ui_automation && fail "UI Automation is loaded before any client has asked"

wait_probe 1 "the main window's element at the title" ControlType=50032 "Name=15 puzzle" IsDialog=0 \
  "HelpText~=Hit Any key to Swith-On Uzu-BASIC Mode!" "HelpText~=このプログラムは、1970年代末からの 8bit" \
  "FullDescription~=Hit Any key to Swith-On Uzu-BASIC Mode!"
has_ui_automation || fail "a client has read the main window's element, yet uiautomationcore.dll is not loaded"

press space
wait_probe 1 "the boot screen in the main window's help text" "Name=15 puzzle" \
  "HelpText~=Uzu-BASIC Version 1.0  (C) 1983\n"
grep -q '^child\.' <<<"$SEEN" && fail "the main window's element has a child: $SEEN"

type_keys "help"
press Return
wait_help_window
wait_probe 2 "the help window's element, a dialog" ControlType=50032 IsDialog=1 \
  "Name=15 パズル の ヘルプ メニュー 設定:1985年頃 ×" "HelpText~=CLS   : 画面をクリア\n" \
  "HelpText~=なお、ここだけ マウスクリック 可能" child.ControlType=50000 child.Name=OK
# The frames are no text.
grep -q '[┃━┏┗│]' <<<"$SEEN" && fail "the elements' text has the screens' frames: $SEEN"

# As by Alt+F4.
wm_close "$HELP_ID"
wait_window_gone "$HELP_ID" "closing the help window" unmapped
wait_probe 1 "the main window alone, the help window's OK below HELP" "Name=15 puzzle" "HelpText~=\nHELP\nOK"

# Typing after the help window: the main window still answers its clients
# and takes keys.
type_keys "cls"
press Return
wait_probe 1 "the cleared screen: no text" "Name=15 puzzle" "HelpText="

close_and_expect_exit_0

# A screen reader says to Windows that it runs (SPI_SETSCREENREADER, which
# Wine keeps under this key): the program then loads UI Automation at start,
# so that the first screen is announced before any client has asked.
blind_access='HKCU\Control Panel\Accessibility\Blind Access'
wine reg add "$blind_access" /v On /t REG_SZ /d 1 /f >/dev/null 2>&1 || fail "cannot set the screen reader flag"
start_uzu15
wait_screen title_with_reader "the title, with a screen reader running" matches_image "$GOLDEN/title.png" 0 0
has_ui_automation || fail "a screen reader runs, yet UI Automation is not loaded at start"
wine reg delete "$blind_access" /f >/dev/null 2>&1 || fail "cannot clear the screen reader flag"
close_and_expect_exit_0
echo "UI Automation elements of both windows: ok"
