#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# The source archive that the releases carry, as a user meets it: made as the
# build makes it, unpacked where there is no Git checkout, built in (a build
# tree beside the sources, as script/test leaves them), and the tree's own
# checks (licences, Markdown) still pass there; made again from that tree, with
# no Git, by another umask, it is the same archive, and it carries its time.
#   check_source_archive.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
time=1700000000

# A checkout copied where Git is not installed has .git but no git: there the
# archive is made from the tree.
mkdir "$scratch/without-git"
for tool in cmake tar gzip; do ln -s "$(command -v "$tool")" "$scratch/without-git/$tool"; done
# make_archive FROM OUTPUT [git]: the archive of the tree FROM, read with Git or without.
make_archive() {
  local search_path=$scratch/without-git
  [ "${3:-}" != git ] || search_path=$PATH
  PATH=$search_path cmake -DSOURCE_DIR="$1" -DOUTPUT="$2" -DPREFIX=velkaro \
    -DSOURCE_DATE_EPOCH="$time" -DSOURCE_DATE_FILE=.source-date-epoch -P "$source_dir/dist/source-archive.cmake"
}
for made_with in git tree; do
  unpacked=$scratch/$made_with
  mkdir "$unpacked"
  if [ "$made_with" = git ]; then
    make_archive "$source_dir" "$unpacked/source.tar.gz" git
  else
    # The first archive's own tree, by a builder whose umask lets the group write.
    (umask 002 && make_archive "$scratch/git/velkaro" "$unpacked/source.tar.gz")
    cmp "$scratch/git/source.tar.gz" "$unpacked/source.tar.gz" ||
      { echo "FAIL: the archive made again from its own unpacked tree differs:" >&2
        diff <(tar -tvzf "$scratch/git/source.tar.gz") <(tar -tvzf "$unpacked/source.tar.gz") >&2; exit 1; }
    echo "source archive made again from its unpacked tree, without Git: the same bytes"
  fi
  tar -C "$unpacked" -xzf "$unpacked/source.tar.gz"
  [ -f "$unpacked/velkaro/CMakeLists.txt" ] || { echo "FAIL ($made_with): the archive has no velkaro/ folder" >&2; exit 1; }
  [ ! -e "$unpacked/velkaro/.git" ] || { echo "FAIL ($made_with): the archive holds .git" >&2; exit 1; }
  [ "$(cat "$unpacked/velkaro/.source-date-epoch")" = "$time" ] ||
    { echo "FAIL ($made_with): the archive does not carry its time" >&2; exit 1; }
  # What a build leaves: files that carry no licence of their own.
  for tree in build build-sanitize; do
    mkdir -p "$unpacked/velkaro/$tree/src"
    echo 'int generated;' >"$unpacked/velkaro/$tree/src/moc_generated.cpp"
  done
  "$here/../../script/lib/check-reuse.sh" "$unpacked/velkaro"
  "$here/../../script/lib/check-markdown.py" "$unpacked/velkaro"
  echo "source archive made from the $made_with: the licence and Markdown checks pass in the unpacked tree with its build trees"
done
