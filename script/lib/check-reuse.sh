#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# Checks every file's copyright and licence (REUSE) in a source tree: a Git
# checkout, or an unpacked source archive or a clone on a machine without git.
# reuse leaves out what git ignores only where it can ask git; elsewhere it
# would read the build trees too, so then a copy of the tree without them is
# checked.
#   check-reuse.sh [TREE]
set -euo pipefail
tree=$(cd "${1:-.}" && pwd)

if command -v git >/dev/null && git -C "$tree" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  cd "$tree"
else
  copy=$(mktemp -d)
  trap 'rm -rf "$copy"' EXIT
  tar -C "$tree" --exclude='./build*' --exclude=__pycache__ -cf - . | tar -C "$copy" -xf -
  cd "$copy"
fi
reuse lint --quiet || { reuse lint; exit 1; }
