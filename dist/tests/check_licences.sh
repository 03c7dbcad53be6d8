#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# Checks that a Windows or browser package carries, in its folder, Velkaro's
# licence and those of everything it brings: on Windows Qt's LGPL and the GPL
# it adds to, Qt's notices, the fonts', the compiler's runtime's and Velkaro's
# source; in the browser the fonts' and emscripten's libraries', and no more.
#   check_licences.sh windows|web FOLDER
set -euo pipefail
platform=$1
folder=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

files=(LICENSE.txt ABOUT-LICENCES.txt BIZ-UD-Gothic-licence.txt)
case $platform in
  windows) files+=(LGPL-3.0.txt GPL-3.0.txt Qt-notices.txt MinGW-GCC-runtime-notices.txt MinGW-w64-runtime-notices.txt) ;;
  web) files+=(emscripten-notices.txt) ;;
  *) fail "unknown platform $platform" ;;
esac
for file in "${files[@]}"; do
  [ -s "$folder/$file" ] || fail "no $file in $folder"
done
grep -q '^Permission is hereby granted' "$folder/LICENSE.txt" || fail "LICENSE.txt is not the MIT licence"
about=$folder/ABOUT-LICENCES.txt
# The note accounts for every file that brings what is not Velkaro's own, and
# every licence beside it: only Velkaro's own pictures, manifest and worker,
# its licence and the note itself go unnamed.
for path in "$folder"/*; do
  name=$(basename "$path")
  [ -f "$path" ] || continue
  case $name in
    LICENSE.txt|ABOUT-LICENCES.txt|*.png|manifest.webmanifest|service-worker.js) continue ;;
  esac
  grep -qF "$name" "$about" || fail "ABOUT-LICENCES.txt does not name $name, which the package carries"
done
# (A template's field that would come out empty fails the build's configure.)
grep -q 'SIL OPEN FONT LICENSE' "$folder/BIZ-UD-Gothic-licence.txt" || fail "no font licence"
if [ "$platform" = web ]; then
  grep -qi 'emscripten' "$folder/emscripten-notices.txt" || fail "no emscripten notices"
  grep -q 'velkaro.wasm' "$about" || fail "ABOUT-LICENCES.txt does not say what velkaro.wasm holds"
  # The page brings no Qt: no licence or source of it goes along.
  extra=$(cd "$folder" && ls *.txt *.tar.gz 2>/dev/null | grep -vxF -f <(printf '%s\n' "${files[@]}") || true)
  [ -z "$extra" ] || fail "the page carries licences or sources of what it does not bring: $extra"
  echo "licences: web package in $folder carries ${#files[@]} licence files"
  exit 0
fi
grep -q 'GNU LESSER GENERAL PUBLIC LICENSE' "$folder/LGPL-3.0.txt" || fail "LGPL-3.0.txt is not the LGPL"
grep -q 'Version 3, 29 June 2007' "$folder/GPL-3.0.txt" || fail "GPL-3.0.txt is not the GPL version 3"
grep -q '^Upstream-Name: qtbase-everywhere-src' "$folder/Qt-notices.txt" || fail "Qt-notices.txt is not qt6-base's copyright file"
grep -Eq 'qt6-base source package, version [0-9.]+\+dfsg-[0-9]+' "$about" || fail "ABOUT-LICENCES.txt names no Debian Qt source"
grep -q 'Using a changed Qt' "$about" || fail "ABOUT-LICENCES.txt says nothing of a changed Qt"
grep -q 'GCC RUNTIME LIBRARY EXCEPTION' "$folder/MinGW-GCC-runtime-notices.txt" || fail "no GCC runtime exception"
grep -q 'mingw-w64' "$folder/MinGW-w64-runtime-notices.txt" || fail "no MinGW-w64 notices"
# Qt is linked into the program, so a user must be able to link it again
# against a changed Qt: Velkaro's source comes along, with the script and the
# patches that built this Qt.
source=$(ls "$folder"/velkaro-*-source.tar.gz) || fail "no source of Velkaro beside the program"
listing=$(tar -tzf "$source")
grep -q "/script/$platform\$" <<<"$listing" || fail "the source archive holds no script/$platform"
for patch in "$(dirname "$0")"/../../cmake/qt-patches/"$platform"/*.patch; do
  [ -f "$patch" ] || continue
  grep -q "/cmake/qt-patches/$platform/$(basename "$patch")\$" <<<"$listing" ||
    fail "the source archive holds not $(basename "$patch"), which Qt was built with"
done
grep -q "Qt is linked into velkaro" "$about" || fail "ABOUT-LICENCES.txt does not say that Qt is linked in"
echo "licences: $platform package in $folder carries ${#files[@]} licence files"
