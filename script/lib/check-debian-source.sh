#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# Checks script/lib/debian-source.sh where its faults would show: in a freshly
# bootstrapped Debian 12 root with no deb-src entry anywhere, once with one-line
# sources and once with deb822 sources. Each time the helper must fetch
# qt6-base's source, print nothing but the unpacked tree on standard output,
# and add exactly one deb-src twin of each deb entry. The root comes from the
# mirror this machine's apt uses; a tarball of it is kept in the cache.
# Needs root (debootstrap, chroot).
#   check-debian-source.sh CACHE
set -euo pipefail
cache=$1
here=$(cd "$(dirname "$0")" && pwd)
helper=$here/debian-source.sh
source "$here/common.sh"
source "$here/debian-root.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || fail "needs root for debootstrap and chroot"
mirror=$(debian_archive) || fail "no archive to bootstrap from"

scratch=$(mktemp -d)
cleanup() {
  for root in "$scratch"/*/; do umount "$root/proc" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT

# check_in_root NAME: bootstraps a root, lays out its sources with the function
# named write_sources_NAME, runs the helper in it and checks what it did.
check_in_root() {
  local name=$1 root=$scratch/$1
  bootstrap_root bookworm "$root" dpkg-dev,xz-utils,ca-certificates "$cache"
  mount -t proc proc "$root/proc"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  rm -f "$root/etc/apt/sources.list" "$root"/etc/apt/sources.list.d/*
  "write_sources_$name" "$root"
  cp "$helper" "$root/debian-source.sh"
  cp "$here/common.sh" "$root/common.sh"
  chroot "$root" apt-get -q update >/dev/null
  grep -rqs '^[^#]*deb-src' "$root/etc/apt/sources.list" "$root/etc/apt/sources.list.d/" &&
    fail "$name: the root has deb-src entries before the helper runs"

  local printed
  printed=$(chroot "$root" bash -c 'set -euo pipefail; source /common.sh; source /debian-source.sh; mkdir -p /src
                                    fetch_debian_source qt6-base /src' 2>"$root/helper.log") ||
    fail "$name: the helper failed: $(cat "$root/helper.log")"
  [[ $printed == /src/qt6-base-* ]] && [ "$(wc -l <<<"$printed")" -eq 1 ] ||
    fail "$name: the helper printed more than the tree: $printed"
  [ -f "$root$printed/debian/copyright" ] || fail "$name: no qt6-base tree at $printed"
  "expect_twins_$name" "$root"
  echo "debian-source check ($name sources): qt6-base fetched into $printed; one deb-src twin of each deb entry"
}

write_sources_one_line() {
  printf 'deb %s bookworm main\ndeb %s bookworm-updates main\n' "$mirror" "$mirror" >"$1/etc/apt/sources.list"
}
expect_twins_one_line() {
  local twins=$1/etc/apt/sources.list.d/velkaro-deb-src.list expected
  expected=$(printf 'deb-src %s bookworm main\ndeb-src %s bookworm-updates main' "$mirror" "$mirror")
  [ "$(cat "$twins" 2>/dev/null)" = "$expected" ] ||
    fail "one-line: the twins are not one of each entry: $(cat "$twins" 2>/dev/null)"
  [ ! -e "$1/etc/apt/sources.list.d/velkaro-deb-src.sources" ] || fail "one-line: a deb822 twin file too"
}

write_sources_deb822() {
  cat >"$1/etc/apt/sources.list.d/debian.sources" <<SOURCES
Types: deb
URIs: $mirror
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
}
expect_twins_deb822() {
  local twins=$1/etc/apt/sources.list.d/velkaro-deb-src.sources expected
  expected=$(sed 's/^Types: deb$/Types: deb-src/' "$1/etc/apt/sources.list.d/debian.sources")
  [ "$(cat "$twins" 2>/dev/null)" = "$expected" ] ||
    fail "deb822: the twin is not one copy of the stanza: $(cat "$twins" 2>/dev/null)"
  [ ! -e "$1/etc/apt/sources.list.d/velkaro-deb-src.list" ] || fail "deb822: a one-line twin file too"
}

check_in_root one_line
check_in_root deb822
