#!/usr/bin/env bash
# Runs scripts/test.sh in a brand-new Debian 12 root, made for this run and
# removed after it, so that the tests see only what scripts/deps.sh installs:
# a package the tests use but deps.sh does not name, or a script that counts
# on something of this machine, fails here instead of passing by chance.
#
#   scripts/ci-fresh.sh [COMMAND [ARGUMENT...]]   (as root, from a clean clone)
#
# COMMAND, run in the checkout inside the root, is scripts/test.sh unless
# given (.ci/run gives it; a developer may give a part of it).
#
# The root is made with debootstrap (variant minbase) from the Debian archive
# this machine's own apt sources name; its apt sources are this machine's
# entries for bookworm, bookworm-updates and bookworm-security. Only the
# downloaded .deb files outlive a run, in CI_FRESH_CACHE
# (/var/cache/uzu15-ci-fresh by default), which debootstrap and the root's apt
# both use: every package is installed anew each time. The root goes in
# CI_FRESH_TMP (/var/tmp by default).
#
# The root is entered with bubblewrap rather than chroot: it pivots into the
# root, so user and time namespaces can still be made inside (a unit test
# reads the clock in a time namespace of its own, and the input-method tests
# switch to user nobody). It shares this machine's network, for apt-get and
# npm: its name servers, proxy variables and, for node, its certificates.
# The checkout is bound at /ci/uzu15 (read-write: the builds go there), and
# the folder beside it, ../shared, if there is one, at /ci/shared
# (read-only). One run at a time uses the cache; another waits.
set -euo pipefail
command=("${@:-scripts/test.sh}")
checkout=$(cd "$(dirname "$0")/.." && pwd)
cd "$checkout"
source scripts/deps.sh

# Whatever is made in the root must be usable by user nobody too.
umask 022
suite=bookworm
wanted_suites="$suite $suite-updates $suite-security"
cache=${CI_FRESH_CACHE:-/var/cache/uzu15-ci-fresh}
inside=/ci/uzu15
# The root's host name, the same every run. Not the program's name: Wine
# writes the host name into its registry, and the installer's test takes a
# registry line naming uzu15 for something the program has left behind.
hostname=ci-fresh

if [ "$(id -u)" -ne 0 ]; then
  echo "ci-fresh.sh: debootstrap and the root's apt need root; run it as root" >&2
  exit 1
fi
# Build folders or changes left in the checkout would be built on, or
# tested, instead of what was committed.
if [ -e .git ] && command -v git >/dev/null; then
  if [ -n "$(git status --porcelain --ignored)" ]; then
    echo "ci-fresh.sh: $checkout is not a clean checkout (git status --ignored lists files);" >&2
    echo "  run it from a fresh clone: git clone $checkout /tmp/uzu15-ci && /tmp/uzu15-ci/scripts/ci-fresh.sh" >&2
    exit 1
  fi
fi
install_packages "${CI_FRESH_PACKAGES[@]}"

# This machine's apt sources, one-line entries as well as deb822 files, as
# deb822 stanzas of binary packages for the wanted suites only (other suites
# and other archives left out). Fields other than Types and Suites are kept
# as they are, a Signed-By key written inline among them.
host_sources() {
  local files=() file
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] && files+=("$file")
  done
  if [ ${#files[@]} -gt 0 ]; then
    cat "${files[@]}" | awk -v wanted="$wanted_suites" '
      BEGIN { n = split(wanted, w, " "); for (i = 1; i <= n; i++) want[w[i]] = 1
        name["arch"] = "Architectures"; name["lang"] = "Languages"; name["target"] = "Targets"
        name["signed-by"] = "Signed-By"; name["trusted"] = "Trusted" }
      { sub(/#.*/, "") }
      $1 != "deb" { next }
      { options = ""
        if ($2 ~ /^\[/) {
          line = $0; sub(/^[^[]*\[/, "", line); options = line; sub(/\].*/, "", options)
          sub(/^[^\]]*\][ \t]*/, "", line); $0 = "deb " line
        }
        if (!($3 in want)) next
        printf "Types: deb\nURIs: %s\nSuites: %s\nComponents:", $2, $3
        for (i = 4; i <= NF; i++) printf " %s", $i
        printf "\n"
        m = split(options, option, /[ \t]+/)
        for (i = 1; i <= m; i++) {
          if (option[i] == "") continue
          key = option[i]; sub(/=.*/, "", key); value = option[i]; sub(/^[^=]*=/, "", value)
          gsub(/,/, " ", value)
          printf "%s: %s\n", (key in name) ? name[key] : key, value
        }
        printf "\n" }'
  fi
  files=()
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] && files+=("$file")
  done
  [ ${#files[@]} -gt 0 ] || return 0
  # A blank line between files, which each end a stanza.
  for file in "${files[@]}"; do cat "$file"; echo; done | awk -v wanted="$wanted_suites" '
    BEGIN { n = split(wanted, w, " "); for (i = 1; i <= n; i++) want[w[i]] = 1 }
    function flush(   i, suites, m, s, keep) {
      if (count == 0) return
      if (tolower(enabled) != "no" && (" " types " ") ~ / deb /) {
        m = split(suitelist, s, /[ \t]+/); suites = ""
        for (i = 1; i <= m; i++) if (s[i] in want) suites = suites " " s[i]
        if (suites != "") {
          print "Types: deb"; print "Suites:" suites
          for (i = 1; i <= count; i++) print field[i]
          print ""
        }
      }
      count = 0; types = ""; suitelist = ""; enabled = ""
    }
    /^#/ { next }
    /^[ \t]*$/ { flush(); next }
    /^[ \t]/ { if (keep) field[count] = field[count] "\n" $0; next }
    { key = tolower($0); sub(/:.*/, "", key); value = $0; sub(/^[^:]*:[ \t]*/, "", value)
      keep = 0
      if (key == "types") types = value
      else if (key == "suites") suitelist = value
      else if (key == "enabled") enabled = value
      else { field[++count] = $0; keep = 1 } }
    END { flush() }'
}

# The value of field $1 in the first stanza on stdin whose Suites name $2.
stanza_field() {
  awk -v field="$1" -v suite="$2" '
    /^[ \t]*$/ { if (found) exit; value = ""; has = 0; next }
    { key = tolower($0); sub(/:.*/, "", key); v = $0; sub(/^[^:]*:[ \t]*/, "", v) }
    key == "suites" && (" " v " ") ~ (" " suite " ") { found = 1 }
    key == tolower(field) { value = v }
    END { if (found) print value }'
}

sources=$(host_sources)
for wanted in $wanted_suites; do
  if [ -z "$(stanza_field URIs "$wanted" <<<"$sources")" ]; then
    echo "ci-fresh.sh: the apt sources of this machine have no entry for $wanted" >&2
    echo "  (read /etc/apt/sources.list, /etc/apt/sources.list.d/*.list and *.sources)" >&2
    exit 1
  fi
done
read -r mirror _ <<<"$(stanza_field URIs "$suite" <<<"$sources")"
components=$(stanza_field Components "$suite" <<<"$sources" | tr -s ' \t' ',')
keyring=$(stanza_field Signed-By "$suite" <<<"$sources")
debootstrap_options=(--variant=minbase --components="$components" --cache-dir="$cache/archives")
# A key file that debootstrap can check the archive's Release with; a key
# written inline in the sources is for the root's apt alone.
[[ $keyring == /* && -f $keyring ]] && debootstrap_options+=(--keyring="$keyring")
# apt in the root fetches over https only with the certificates.
grep -qi '^URIs:.*https://' <<<"$sources" && debootstrap_options+=(--include=ca-certificates)

root= bwrap_pid= child= started=$SECONDS root_seconds= run_seconds= status=
# Everything mounted at the root or below it, deepest first.
mounts_under_root() {
  awk -v root="$root" '{ gsub(/\\040/, " ", $5) } $5 == root || index($5, root "/") == 1 { print $5 }' \
    /proc/self/mountinfo | sort -r
}
clean_up() {
  status=${status:-$?}
  if [ -n "$child" ] && kill -0 "$child" 2>/dev/null; then
    kill -TERM "$child" 2>/dev/null || true
    wait "$child" 2>/dev/null || true
  fi
  echo "--- ci-fresh.sh"
  [ -z "$root_seconds" ] || printf '%6d s  making the root\n' "$root_seconds"
  [ -z "$run_seconds" ] || printf '%6d s  %s in the root\n' "$run_seconds" "${command[*]}"
  printf '%6d s  in all (%s)\n' $((SECONDS - started)) "$([ "$status" = 0 ] && echo passed || echo failed)"
  [ -n "$root" ] && [ -d "$root" ] || exit "$status"
  # debootstrap mounts /proc and /sys in the root while it works, and leaves
  # them if it is killed; bubblewrap's mounts are in its own namespace and
  # gone with it. rm -rf would go through whatever is still mounted (the
  # checkout, the host's /proc or /dev), so nothing may be left.
  local mount
  while read -r mount; do
    [ -n "$mount" ] || continue
    umount "$mount" 2>/dev/null || umount --lazy "$mount" || true
  done < <(mounts_under_root)
  if [ -n "$(mounts_under_root)" ]; then
    echo "ci-fresh.sh: still mounted under $root, so it is left in place:" >&2
    mounts_under_root >&2
    exit 1
  fi
  rm -rf --one-file-system "$root"
  exit "$status"
}
trap clean_up EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
# The long steps run in the background, so that a signal reaches clean_up
# while one runs, and clean_up can stop it before it removes the root.
background() {
  "$@" &
  child=$!
  local result=0
  wait "$child" || result=$?
  child=
  return "$result"
}

mkdir -p "$cache/archives/partial"
exec 9>"$cache/lock"
if ! flock -n 9; then
  echo "ci-fresh.sh: another run is using $cache; waiting for it"
  flock 9
fi

echo "=== making a fresh $suite root ($mirror, $components)"
root_started=$SECONDS
root=$(mktemp -d "${CI_FRESH_TMP:-/var/tmp}/uzu15-ci-fresh.XXXXXX")
# mktemp makes it for root alone; it is /, which everyone must get through.
chmod 755 "$root"
background debootstrap "${debootstrap_options[@]}" "$suite" "$root" "$mirror"

# The root's apt reads this machine's sources, and keeps what it fetches.
rm -f "$root/etc/apt/sources.list"
printf '%s\n' "$sources" >"$root/etc/apt/sources.list.d/debian.sources"
# No service is started by a package's scripts: nothing runs in the root
# but the tests.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"
# The names the root resolves itself, its own host name among them. Other
# names are looked up with this machine's resolv.conf, bound in below over a
# plain file (it may be a link here).
printf '127.0.0.1\tlocalhost\n127.0.1.1\t%s\n::1\tlocalhost ip6-localhost ip6-loopback\n' \
  "$hostname" >"$root/etc/hosts"
rm -f "$root/etc/resolv.conf"
: >"$root/etc/resolv.conf"
mkdir -p "$root/var/cache/apt/archives" "$root$inside"
root_seconds=$((SECONDS - root_started))
printf 'made the root in %d s\n' "$root_seconds"

shared=$checkout/../shared
binds=(--bind "$checkout" "$inside")
if [ -d "$shared" ]; then
  binds+=(--ro-bind "$(cd "$shared" && pwd -P)" "$(dirname "$inside")/shared")
else
  echo "(no $shared beside the checkout, so none at $(dirname "$inside")/shared)"
fi
environment=(--setenv PATH /usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
  --setenv HOME /root --setenv USER root --setenv LOGNAME root --setenv LANG C.UTF-8
  --setenv TERM "${TERM:-dumb}" --setenv CI true)
for variable in http_proxy https_proxy no_proxy HTTP_PROXY HTTPS_PROXY NO_PROXY; do
  [ -z "${!variable:-}" ] || environment+=(--setenv "$variable" "${!variable}")
done
# npm fetches over https, and this machine may reach the registry only
# through an authority of its own (a proxy that looks into TLS): node in the
# root trusts this machine's certificates as well as its own.
host_certificates=${NODE_EXTRA_CA_CERTS:-${SSL_CERT_FILE:-/etc/ssl/certs/ca-certificates.crt}}
if [ -f "$host_certificates" ]; then
  binds+=(--ro-bind "$(readlink -f "$host_certificates")" /run/host-certificates.crt)
  environment+=(--setenv NODE_EXTRA_CA_CERTS /run/host-certificates.crt)
fi

echo "=== ${command[*]} in the root"
run_started=$SECONDS
run_status=0
# Superseded .debs go from the cache at the end (apt-get autoclean), so that
# it holds what the current archive has and does not grow run after run.
background bwrap --bind "$root" / --proc /proc --dev /dev --perms 1777 --tmpfs /dev/shm \
  --perms 1777 --tmpfs /tmp --ro-bind /sys /sys --ro-bind "$(readlink -f /etc/resolv.conf)" /etc/resolv.conf \
  --bind "$cache/archives" /var/cache/apt/archives "${binds[@]}" \
  --unshare-pid --unshare-ipc --unshare-uts --hostname "$hostname" --die-with-parent \
  --clearenv "${environment[@]}" --chdir "$inside" \
  /bin/bash -c 'status=0; "$@" || status=$?; apt-get -qq autoclean || true; exit $status' ci-fresh "${command[@]}" ||
  run_status=$?
run_seconds=$((SECONDS - run_started))
status=$run_status
exit "$status"
