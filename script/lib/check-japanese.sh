#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# Reads the Japanese guide (docs/ja/) with textlint and its presets for
# technical writing and the JTF style, as docs/ja/.textlintrc.yml sets them.
# The tools come from npm at the versions of script/lib/textlint's lock file,
# into the cache (~/.cache/velkaro/textlint).
#   check-japanese.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
tools=script/lib/textlint
cache=$HOME/.cache/velkaro/textlint
if ! cmp -s "$tools/package-lock.json" "$cache/package-lock.json" || [ ! -x "$cache/node_modules/.bin/textlint" ]; then
  rm -rf "$cache"
  mkdir -p "$cache"
  cp "$tools/package.json" "$tools/package-lock.json" "$cache/"
  # None of them needs its install script.
  npm ci --prefix "$cache" --ignore-scripts --no-audit --no-fund --loglevel=error >/dev/null
fi
"$cache/node_modules/.bin/textlint" --config docs/ja/.textlintrc.yml docs/ja/*.md
echo "the Japanese guide: $(ls docs/ja/*.md | wc -l) files, no remark from textlint's Japanese presets"
