# Helpers for the Windows program's end-to-end tests: the Linux ones
# (tests/e2e/lib.sh), sourced by each test script, with Wine's pace. Wine
# takes seconds to start a program and to end it; its main window is the
# one with the program's caption.
source "$E2E_DIR/lib.sh"

START_SECONDS=60
EXIT_SECONDS=30
WINDOW_SEARCH=(--name '^15 puzzle$')
UZU15_STDERR=$E2E_TMP/uzu15.stderr

# The date(1) format that writes a date as Windows' date picture $1 does
# (yyyy/M/d, dd.MM.yyyy, ...): the numeric fields and quoted text. A picture
# with day or month names or an era fails the test, since glibc's names need
# not be Wine's.
date_format_of_picture() {
  local picture=$1 out='' i=0 c run quoted literal
  while [ "$i" -lt ${#picture} ]; do
    c=${picture:i:1}
    if [ "$c" = "'" ]; then
      quoted=${picture:i+1}
      quoted=${quoted%%"'"*}
      out+=${quoted//%/%%}
      i=$((i + ${#quoted} + 2))
      continue
    fi
    run=1
    while [ "${picture:i+run:1}" = "$c" ]; do run=$((run + 1)); done
    case "$c$run" in
      y4 | y5) out+=%Y ;;
      y2) out+=%y ;;
      M2) out+=%m ;;
      M1) out+=%-m ;;
      d2) out+=%d ;;
      d1) out+=%-d ;;
      [yMdg]*) fail "the date picture '$picture' has a field ($c x $run) the tests cannot write" ;;
      *)
        literal=$(printf '%*s' "$run" '' | tr ' ' "$c")
        out+=${literal//%/%%}
        ;;
    esac
    i=$((i + run))
  done
  echo "$out"
}

# Today as Windows (Wine) writes a short date in the locale the test has set
# (LC_ALL), from the picture that Wine itself holds for it.
windows_today() {
  local picture format
  picture=$(wine "$LOCALE_FORMATS" | sed -n 1p) || fail "locale_formats.exe failed"
  [ -n "$picture" ] || fail "Wine gave no short date picture"
  format=$(date_format_of_picture "$picture") || exit 1
  date +"$format"
}
