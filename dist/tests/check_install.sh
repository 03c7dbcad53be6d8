#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# Checks what the project installs: with `cmake --install` into a scratch root, or
# the Debian package that CPack makes, unpacked into one.
#   check_install.sh install BUILD_DIR
#   check_install.sh package BUILD_DIR
set -euo pipefail
mode=$1
build=$(cd "$2" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
id=org.velkaro.Velkaro
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

fail() { echo "FAIL: $*" >&2; exit 1; }

case $mode in
  install)
    DESTDIR="$scratch/root" cmake --install "$build" --prefix /usr >/dev/null
    root=$scratch/root
    ;;
  package)
    (cd "$scratch" && cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >/dev/null)
    deb=$(ls "$scratch"/out/velkaro_"$version"_*.deb) || fail "no package for version $version"
    [ "$(dpkg-deb -f "$deb" Package)" = velkaro ] || fail "package name"
    [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version is not $version"
    depends=$(dpkg-deb -f "$deb" Depends)
    for needed in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins fonts-ipafont-gothic; do
      grep -q "$needed" <<<"$depends" || fail "package does not depend on $needed: $depends"
    done
    # Each dependency, as this release names its packages (Debian 13 renamed Qt's
    # libraries for 64-bit time), is one that apt here can install.
    while read -r group; do
      resolves=false
      for alternative in ${group//|/ }; do
        apt-cache show --no-all-versions "$alternative" >/dev/null 2>&1 && resolves=true
      done
      $resolves || fail "no package here satisfies the dependency $group"
    done < <(tr ',' '\n' <<<"$depends" | sed 's/([^)]*)//g; s/^ *//; s/ *$//')
    # Debian's own checks: no error (warnings, such as a missing manual page, are allowed).
    lintian --fail-on error "$deb" >&2 || fail "lintian reports errors in the package"
    dpkg-deb -x "$deb" "$scratch/root"
    root=$scratch/root
    ;;
  *) fail "unknown mode $mode" ;;
esac

for file in usr/bin/velkaro \
            usr/share/applications/$id.desktop \
            usr/share/metainfo/$id.metainfo.xml \
            usr/share/icons/hicolor/16x16/apps/$id.png \
            usr/share/icons/hicolor/32x32/apps/$id.png \
            usr/share/doc/velkaro/BIZ-UD-Gothic-licence.txt \
            usr/share/doc/velkaro/copyright \
            usr/share/doc/velkaro/changelog.gz; do
  [ -f "$root/$file" ] || fail "$mode lays out no $file"
done
[ -x "$root/usr/bin/velkaro" ] || fail "velkaro is not executable"
if [ "$mode" = package ]; then
  # Hardened as Debian's packages are. (Fortification is on too, but the program
  # makes no call whose bounds are not known when it is compiled, so
  # hardening-check finds no protected call to show it by.)
  hardening=$(hardening-check "$root/usr/bin/velkaro" || true)
  for property in 'Position Independent Executable' 'Stack protected' 'Read-only relocations' 'Immediate binding'; do
    grep -q "^ $property: yes" <<<"$hardening" || fail "the packaged program is not hardened: $hardening"
  done
fi
file "$root/usr/share/icons/hicolor/16x16/apps/$id.png" | grep -q '16 x 16' || fail "16x16 icon has the wrong size"
file "$root/usr/share/icons/hicolor/32x32/apps/$id.png" | grep -q '32 x 32' || fail "32x32 icon has the wrong size"
grep -q "^Icon=$id$" "$root/usr/share/applications/$id.desktop" || fail "desktop entry names another icon"
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/$id.metainfo.xml" || fail "metainfo release is not $version"
desktop-file-validate "$root/usr/share/applications/$id.desktop"
"$(dirname "$0")/check_guide_pages.sh" "$root/usr/share/doc/velkaro/guide" >/dev/null
"$(dirname "$0")/check_metainfo.sh" "$root/usr/share/metainfo/$id.metainfo.xml" >/dev/null
grep -q '^License: MIT$' "$root/usr/share/doc/velkaro/copyright" || fail "copyright names no MIT licence"
grep -q '^License: OFL-1.1$' "$root/usr/share/doc/velkaro/copyright" || fail "copyright has no font licence"
zcat "$root/usr/share/doc/velkaro/changelog.gz" | head -1 | grep -q "^velkaro ($version) " || fail "changelog is not for $version"
