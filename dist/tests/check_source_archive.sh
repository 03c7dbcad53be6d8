#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# The source archive that the page ships, as a user meets it: made as the build
# makes it, unpacked where there is no Git checkout, built in (a build tree
# beside the sources, as script/test leaves them), and the tree's own checks
# (licences, Markdown) still pass there.
#   check_source_archive.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cmake -DSOURCE_DIR="$source_dir" -DOUTPUT="$scratch/source.tar.gz" -DPREFIX=velkaro \
  -P "$source_dir/dist/source-archive.cmake"
tar -C "$scratch" -xzf "$scratch/source.tar.gz"
[ ! -e "$scratch/velkaro/.git" ] || { echo "FAIL: the archive holds .git" >&2; exit 1; }
# What a build leaves: files that carry no licence of their own.
for tree in build build-sanitize; do
  mkdir -p "$scratch/velkaro/$tree/src"
  echo 'int generated;' >"$scratch/velkaro/$tree/src/moc_generated.cpp"
done
"$here/../../script/lib/check-reuse.sh" "$scratch/velkaro"
"$here/../../script/lib/check-markdown.py" "$scratch/velkaro"
echo "source archive: the licence and Markdown checks pass in the unpacked tree with its build trees"
