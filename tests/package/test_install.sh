#!/usr/bin/env bash
# Installs a build the way a package does (cmake --install --prefix /usr
# --strip into a scratch DESTDIR) and checks what lands there:
#   test_install.sh <build_dir> <app_id>
# exactly the expected files (no tests, benchmarks or tools), a stripped
# program, every file the desktop entry and the metainfo name, the version
# in the program, man page and metainfo, a man page groff reads without a
# warning; then the installed program shows the title screen under Xvfb (the
# end-to-end title check, run against it) and its window class is the one the
# desktop entry names. CTest sets UZU15_VERSION and WM_CLOSE.
set -euo pipefail
build=$1 id=$2
here=$(cd "$(dirname "$0")" && pwd)
golden=$here/../golden
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR=$root cmake --install "$build" --prefix /usr --strip >/dev/null
cd "$root"

# --- Exactly these files. ---------------------------------------------------
expected=(
  usr/games/uzu15
  usr/share/applications/$id.desktop
  usr/share/doc/uzu15/copyright
  usr/share/man/man6/uzu15.6.gz
  usr/share/metainfo/$id.metainfo.xml
  usr/share/icons/hicolor/scalable/apps/$id.svg
)
for size in 16 24 32 48 64 128 256; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done
diff <(printf '%s\n' "${expected[@]}" | sort) <(find . -type f -o -type l | sed 's|^\./||' | sort) ||
  fail "the installed files differ from the expected ones (< expected, > installed)"

[ -x usr/games/uzu15 ] || fail "the program is not executable"
! readelf -S usr/games/uzu15 | grep -q '\.symtab' || fail "the installed program is not stripped"

# --- What the desktop entry names. ------------------------------------------
desktop=usr/share/applications/$id.desktop
entry() { sed -n "s/^$1=//p" "$desktop"; }
exec_name=$(entry Exec | cut -d' ' -f1)
[ -x "usr/games/$exec_name" ] || fail "Exec=$exec_name is not in /usr/games"
[ "$(entry Icon)" = "$id" ] || fail "Icon=$(entry Icon), not $id"

# --- What the metainfo names. -----------------------------------------------
metainfo=usr/share/metainfo/$id.metainfo.xml
tag() { sed -n "s|.*<$1[^>]*>\([^<]*\)</$1>.*|\1|p" "$metainfo"; }
[ "$(tag id)" = "$id" ] || fail "metainfo id $(tag id)"
[ "$(tag launchable)" = "$id.desktop" ] || fail "launchable $(tag launchable)"
[ -f "usr/share/applications/$(tag launchable)" ] || fail "no desktop entry $(tag launchable)"
[ -x "usr/games/$(tag binary)" ] || fail "provided binary $(tag binary) is not in /usr/games"
[ "$(tag icon)" = "$id" ] || fail "stock icon $(tag icon)"
grep -qF "<release version=\"$UZU15_VERSION\"" "$metainfo" || fail "no release $UZU15_VERSION in the metainfo"
# The screenshots are the golden images at the release's tag, at their size.
shots=0
while read -r width height url; do
  [[ $url == */v$UZU15_VERSION/tests/golden/*.png ]] || fail "screenshot $url is not a golden image at tag v$UZU15_VERSION"
  file=$golden/$(basename "$url")
  [ -f "$file" ] || fail "screenshot $url: no $file"
  actual=$(identify -format '%w %h' "$file")
  [ "$actual" = "$width $height" ] || fail "screenshot $url is $actual, the metainfo says $width $height"
  shots=$((shots + 1))
done < <(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">\([^<]*\)</image>.*|\1 \2 \3|p' "$metainfo")
[ "$shots" = 4 ] || fail "$shots screenshots, expected title, boot, board and help"

# --- The Japanese texts a Japanese desktop shows. ---------------------------
# Each in Japanese script, not a copy of the English one; the name is the
# program's own in both.
japanese() { grep -qP '[\p{Hiragana}\p{Katakana}\p{Han}]' <<<"$1"; }
for key in GenericName Comment Keywords; do
  value=$(entry "$key\[ja\]")
  japanese "$value" || fail "the desktop entry's $key[ja] is not Japanese: '$value'"
done
[ "$(entry 'Name\[ja\]')" = "$(entry Name)" ] || fail "the desktop entry's Name[ja] is not the program's name"
ja_tag() { sed -n "s|.*<$1 xml:lang=\"ja\">\([^<]*\)</$1>.*|\1|p" "$metainfo"; }
[ "$(ja_tag name)" = "$(tag name | head -n 1)" ] || fail "the metainfo's Japanese name is not the program's name"
japanese "$(ja_tag summary)" || fail "the metainfo's Japanese summary is not Japanese: '$(ja_tag summary)'"
# The component's own description (not a release's): one Japanese paragraph
# for each English one, each in Japanese.
description=$(sed -n '/^  <description>/,/^  <\/description>/p' "$metainfo")
english=$(grep -c '<p>' <<<"$description")
paragraphs=$(awk '/<p xml:lang="ja">/ {on = 1; text = ""; next} on && /<\/p>/ {on = 0; print text; next} on {text = text $0}' \
  <<<"$description")
[ "$(grep -c . <<<"$paragraphs")" = "$english" ] ||
  fail "the metainfo's description has $english English paragraphs and $(grep -c . <<<"$paragraphs") Japanese ones"
while read -r paragraph; do
  japanese "$paragraph" || fail "a Japanese paragraph of the metainfo is not Japanese: '$paragraph'"
done <<<"$paragraphs"

# --- The man page. -----------------------------------------------------------
man=usr/share/man/man6/uzu15.6.gz
gzip -t "$man" || fail "the man page is not gzip"
zcat "$man" | grep -q "^\.TH UZU15 6 .*\"uzu15 $UZU15_VERSION\"" || fail "the man page does not carry version $UZU15_VERSION"
warnings=$(zcat "$man" | LC_ALL=C.UTF-8 groff -man -ww -Tutf8 -z 2>&1)
[ -z "$warnings" ] || fail "groff warns about the man page: $warnings"

# --- The installed program. -------------------------------------------------
version=$(env -u DISPLAY -u WAYLAND_DISPLAY usr/games/uzu15 --version | head -n 1)
[ "$version" = "uzu15 $UZU15_VERSION" ] || fail "the installed program says '$version'"
"$here/../e2e/run_under_xvfb.sh" "$here/../e2e/test_main_window.sh" "$root/usr/games/uzu15" ||
  fail "the installed program fails the title check"
STARTUP_WM_CLASS=$(entry StartupWMClass) \
  "$here/../e2e/run_under_xvfb.sh" "$here/window_class.sh" "$root/usr/games/uzu15" ||
  fail "the installed program's window class"
echo "install: ok"
