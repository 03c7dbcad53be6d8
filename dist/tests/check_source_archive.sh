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

# A checkout copied where Git is not installed has .git but no git: there the
# archive is made from the tree.
mkdir "$scratch/without-git"
ln -s "$(command -v cmake)" "$scratch/without-git/cmake"
for made_with in git tree; do
  unpacked=$scratch/$made_with
  mkdir "$unpacked"
  if [ "$made_with" = git ]; then search_path=$PATH; else search_path=$scratch/without-git; fi
  PATH=$search_path cmake -DSOURCE_DIR="$source_dir" -DOUTPUT="$unpacked/source.tar.gz" -DPREFIX=velkaro \
    -P "$source_dir/dist/source-archive.cmake"
  tar -C "$unpacked" -xzf "$unpacked/source.tar.gz"
  [ -f "$unpacked/velkaro/CMakeLists.txt" ] || { echo "FAIL ($made_with): the archive has no velkaro/ folder" >&2; exit 1; }
  [ ! -e "$unpacked/velkaro/.git" ] || { echo "FAIL ($made_with): the archive holds .git" >&2; exit 1; }
  # What a build leaves: files that carry no licence of their own.
  for tree in build build-sanitize; do
    mkdir -p "$unpacked/velkaro/$tree/src"
    echo 'int generated;' >"$unpacked/velkaro/$tree/src/moc_generated.cpp"
  done
  "$here/../../script/lib/check-reuse.sh" "$unpacked/velkaro"
  "$here/../../script/lib/check-markdown.py" "$unpacked/velkaro"
  echo "source archive made from the $made_with: the licence and Markdown checks pass in the unpacked tree with its build trees"
done
