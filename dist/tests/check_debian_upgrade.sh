#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# Checks the Debian package as a school's IT meets it, with the command lines
# of the guide for the school's IT, in a fresh root of this machine's Debian
# release: this release installs; a later one (this package with its version
# raised in the last field, made for the check) upgrades it and leaves one
# Velkaro; removal leaves nothing of Velkaro, and so does purging, the later
# release installed again (the guide gives either; after a removal, with no
# settings left, apt knows no Velkaro to purge). Needs root (or sudo), and
# Debian's archive for the dependencies.
#   check_debian_upgrade.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../script/lib/common.sh"
source "$here/../../script/lib/debian-root.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || exec sudo "$0" "$@"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
later_version=${version%.*}.$(( ${version##*.} + 1 ))
deb=velkaro_${version}_amd64.deb
later=velkaro_${later_version}_amd64.deb
[ -f "$build/$deb" ] || fail "no $deb in $build (script/package makes it)"
guide=$here/../../docs/ja/school-it.md
install=$("$here/guide_commands.py" "$guide" sh "sudo apt install ")
remove=$("$here/guide_commands.py" "$guide" sh "sudo apt remove ")
purge=$("$here/guide_commands.py" "$guide" sh "sudo apt purge ")
[ "$install" = "sudo apt install ./$deb" ] || fail "the guide installs with \"$install\", not this release's $deb"

scratch=$(mktemp -d)
root=$scratch/root
trap 'unmount_root_systems; rm -rf --one-file-system "$scratch"' EXIT
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
bootstrap_root "$codename" "$root" sudo "$HOME/.cache/velkaro"
mount_root_systems "$root"

# The later release: the same files under the raised version.
dpkg-deb -R "$build/$deb" "$scratch/later"
sed -i "s/^Version: .*/Version: $later_version/" "$scratch/later/DEBIAN/control"
dpkg-deb --root-owner-group -b "$scratch/later" "$root/tmp/$later" >/dev/null
cp "$build/$deb" "$root/tmp/"
# apt asks before it installs what a package depends on; the administrator says yes.
echo 'APT::Get::Assume-Yes "true";' >"$root/etc/apt/apt.conf.d/90assume-yes"
in_root "$root" "apt-get update -q >/dev/null"

installed() { in_root "$root" "dpkg-query -W -f='\${Version} \${db:Status-Abbrev}' velkaro 2>/dev/null" || true; }
traces() { in_root "$root" "find / -xdev -path /tmp -prune -o -iname '*velkaro*' -print" | sort; }
run() { in_root "$root" "cd /tmp && $1" >"$scratch/apt.log" 2>&1 || fail "\"$1\" failed: $(tail -5 "$scratch/apt.log")"; }

[ -z "$(traces)" ] || fail "the fresh root has Velkaro before the install: $(traces)"
run "$install"
[ "$(installed)" = "$version ii " ] || fail "after \"$install\": $(installed)"
[ -x "$root/usr/bin/velkaro" ] || fail "\"$install\" installed no /usr/bin/velkaro"
run "${install//$version/$later_version}"
[ "$(installed)" = "$later_version ii " ] || fail "the later release did not upgrade this one: $(installed)"
[ "$(in_root "$root" "dpkg -l 'velkaro*' | grep -c '^ii'")" = 1 ] || fail "more than one Velkaro is installed"
echo "debian upgrade: $later over $deb in a fresh Debian $codename root: one Velkaro, $later_version"
gone() {
  case $(installed) in "" | *" un "* | *" pn "*) ;; *) fail "after \"$1\": $(installed)" ;; esac
  [ -z "$(traces)" ] || fail "\"$1\" left Velkaro behind: $(traces)"
}
run "$remove"
gone "$remove"
run "${install//$version/$later_version}"
run "$purge"
gone "$purge"
echo "debian upgrade: \"$remove\", and \"$purge\" of the release installed again, each left nothing of Velkaro"
