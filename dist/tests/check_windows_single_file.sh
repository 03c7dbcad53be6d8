#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# Checks the release's one program file as a teacher meets it, under Wine: it
# imports nothing but libraries that Windows itself has; copied alone into an
# empty folder, it starts, marks a row and runs 1000 trials
# (check_windows_program.sh), drawn as the zip's program is, and writes
# nothing meanwhile: no file, and no registry key but Wine's own; and a UI
# Automation client hears from it what it hears from that (check_uia.sh).
# Wine's environment comes from the caller.
#   check_windows_single_file.sh EXE REFERENCE UIA_CLIENT
#     REFERENCE: the zip's program after the same run (docs/screenshot-windows.png)
#     UIA_CLIENT: the client, or empty where none was built
set -euo pipefail
exe=$1
reference=$2
client=$3
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
scratch=$(mktemp -d)
alone=$WINEPREFIX/drive_c/users/Public/Velkaro-alone
trap 'rm -rf "$scratch" "$alone"' EXIT

# What the loader must find: each import in Windows' own system folder, as
# Wine lays it out, and nowhere else; or an API set (api-ms-win-…), which
# Windows' loader maps to its own libraries itself.
imports=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | sort -f)
[ -n "$imports" ] || fail "no imports read from $exe"
for dll in $imports; do
  case ${dll,,} in api-ms-win-*) continue ;; esac
  [ -n "$(find "$WINEPREFIX/drive_c/windows/system32" -maxdepth 1 -iname "$dll")" ] ||
    fail "$(basename "$exe") imports $dll, which Windows does not have"
done
echo "single file: imports only Windows' own libraries: $(tr '\n' ' ' <<<"$imports")"

rm -rf "$alone"
mkdir -p "$alone"
cp "$exe" "$alone/"
copy=$alone/$(basename "$exe")
[ "$(ls -A "$alone")" = "$(basename "$exe")" ] || fail "the folder holds more than the program"
# The registry's keys, those that Wine keeps of its own machine left out: Wine
# rewrites the registry's files whenever a program starts.
keys() {
  wineserver -w
  sed -n 's/^\[\(.*\)\] [0-9]*$/\1/p' "$WINEPREFIX"/*.reg | grep -v -e '^Software\\\\Wine' -e '^System\\\\' -e '^Hardware\\\\' | sort
}
keys >"$scratch/keys-before"
touch "$scratch/before"
"$here/check_windows_program.sh" "$copy" "$scratch/window.png"
wineserver -w
written=$(find "$WINEPREFIX" -newer "$scratch/before" -type f ! -path "$WINEPREFIX/*.reg")
[ -z "$written" ] || fail "the program wrote files: $written"
added=$(keys | comm -13 "$scratch/keys-before" -)
[ -z "$added" ] || fail "the program wrote to the registry: $added"
echo "single file: a run wrote no file and no registry key"
convert "$scratch/window.png" "$scratch/window.ppm"
convert "$reference" "$scratch/reference.ppm"
python3 "$here/window_look.py" same-but-chance "$scratch/window.ppm" "$scratch/reference.ppm" ||
  fail "the program alone draws its window otherwise than the zip's program ($reference)"
echo "single file: alone in a folder, the window drawn as the zip's program draws it"
"$here/../../tests/screenreader/check_uia.sh" "$copy" "$client"
