#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# Checks the Windows zip as a user meets it: unpacked into a fresh folder, its
# licences at its root, the guide in guide/, and the program in it (check_windows_program.sh).
#   check_windows_zip.sh ZIP [SCREENSHOT]
set -euo pipefail
zip=$1
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

unzip -q "$zip" -d "$scratch"
root=$(dirname "$(find "$scratch" -name velkaro.exe)")
"$here/check_licences.sh" windows "$root"
"$here/check_guide_pages.sh" "$root/guide"
"$here/check_windows_program.sh" "$root/velkaro.exe" "${2:-}"
