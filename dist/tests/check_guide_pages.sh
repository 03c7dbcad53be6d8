#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# Checks the Japanese guide's pages that a release carries: both parts, in
# Japanese, each under its source's title, linking to the other, and nothing
# outside the folder.
#   check_guide_pages.sh FOLDER
set -euo pipefail
folder=$1
sources=$(cd "$(dirname "$0")/../../docs/ja" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
for part in lesson school-it; do
  page=$folder/$part.html
  [ -s "$page" ] || fail "no guide page $part.html in $folder"
  grep -q '^<html lang="ja">$' "$page" || fail "$part.html is not marked as Japanese"
  title=$(sed -n 's/^# //p' "$sources/$part.md" | head -1)
  grep -qF "<h1>$title</h1>" "$page" || fail "$part.html is not headed $title"
  outside=$(grep -o '\(href\|src\)="[^"#]*' "$page" | sed 's/^[a-z]*="//' | grep -v '^https://' |
            grep -vxF -e lesson.html -e school-it.html || true)
  [ -z "$outside" ] || fail "$part.html names what is not beside it: $outside"
done
grep -q 'href="school-it.html"' "$folder/lesson.html" || fail "the teacher's page does not link to the IT's"
grep -q 'href="lesson.html"' "$folder/school-it.html" || fail "the IT's page does not link to the teacher's"
echo "guide: lesson.html and school-it.html in $folder"
