#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# Whether the releases in a build folder are what their source makes: the
# source tarball there, unpacked in another folder with no Git, built again by
# COMMAND (run there, in another time zone and locale, by another umask), makes
# the same bytes. Names every file and member that differs otherwise.
#   rebuild-releases.sh RELEASE_DIR COMMAND...
#       RELEASE_DIR: a build folder of the project's (build, build-windows,
#       build-web) holding SHA256SUMS and velkaro-VERSION-source.tar.gz
set -euo pipefail
releases=$(cd "$1" && pwd)
shift
lib=$(cd "$(dirname "$0")" && pwd)
(cd "$releases" && sha256sum --quiet -c SHA256SUMS) || { echo "FAIL: $releases/SHA256SUMS does not hold" >&2; exit 1; }
tarball=$(ls "$releases"/velkaro-*-source.tar.gz)
# Elsewhere than the first build, and left in place when the check fails.
elsewhere=$(mktemp -d "${TMPDIR:-/tmp}/velkaro-rebuild.XXXXXX")
tar -C "$elsewhere" -xzf "$tarball"
tree=$(ls -d "$elsewhere"/velkaro-*)
echo "rebuild: $(basename "$tarball") unpacked in $tree, built by: $*" >&2
(cd "$tree" && umask 002 && TZ=Pacific/Kiritimati LC_ALL=C "$@") >"$elsewhere/build.log" 2>&1 ||
  { tail -30 "$elsewhere/build.log" >&2; echo "FAIL: the rebuild failed (log: $elsewhere/build.log)" >&2; exit 1; }
rebuilt=$tree/$(basename "$releases")
(cd "$rebuilt" && sha256sum --quiet -c SHA256SUMS) || { echo "FAIL: $rebuilt/SHA256SUMS does not hold" >&2; exit 1; }
if ! "$lib/compare-releases.py" "$releases" "$rebuilt"; then
  echo "FAIL: the releases built again from their source differ (the rebuild is kept in $tree)" >&2
  # The tarball is what is committed; the first build was of the tree as it stands.
  if git -C "$releases/.." diff --quiet HEAD -- 2>/dev/null; then :; else
    echo "      (this checkout has changes not committed: the source tarball holds the last commit)" >&2
  fi
  exit 1
fi
rm -rf "$elsewhere"
