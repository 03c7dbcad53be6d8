#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# Checks the Windows Installer package as an administrator deploys it, under
# Wine, with the command lines the guide for a school's IT gives: a silent
# install; the files, the licences, the shortcut and the entry in the
# installed programs where they belong; the installed program run
# (check_windows_program.sh); a repair that puts back a deleted program file;
# then a silent removal that leaves nothing of Velkaro behind. Wine's
# environment comes from the caller; its menu builder must be off
# (WINEDLLOVERRIDES winemenubuilder.exe=d), or the shortcut would land in this
# machine's own menus.
#   check_windows_msi.sh MSI
set -euo pipefail
msi=$1
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
drive=$WINEPREFIX/drive_c
folder="$drive/Program Files/Velkaro"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
guide=$here/../../docs/ja/school-it.md

# guide_command OPTION [PROPERTY]: the guide's command line for this package
# with that option (and what follows the package's name), run as the
# administrator runs it, in the package's folder.
guide_command() {
  local command words status=0
  command=$("$here/guide_commands.py" "$guide" bat "msiexec $1 $(basename "$msi") ${2:-/qn}")
  read -ra words <<<"$command"
  (cd "$(dirname "$msi")" && wine "${words[@]}") || status=$?
  wineserver -w
  return "$status"
}

# The keys of the installed programs' entries named Velkaro, one a line.
entries() {
  (wine reg query "$uninstall_key" /s 2>/dev/null || true) | tr -d '\r' |
    awk '/^HKEY/ { key = $0 } /DisplayName.*REG_SZ.*Velkaro$/ { print key }'
}

# Whatever Wine has of Velkaro: files and folders by name, and registry lines.
traces() {
  wineserver -w
  find "$drive" -iname '*velkaro*' 2>/dev/null | sort
  grep -il velkaro "$WINEPREFIX"/*.reg 2>/dev/null || true
}
[ -z "$(traces)" ] || fail "Velkaro is in the Wine prefix before the install: $(traces)"

guide_command /i || fail "silent install failed with status $?"

# The program is one file: beside it only its licences, its source and the guide.
[ -f "$folder/velkaro.exe" ] || fail "no velkaro.exe in Program Files\\Velkaro"
others=$(cd "$folder" && find . -type f ! -name velkaro.exe ! -name '*.txt' ! -name 'velkaro-*-source.tar.gz' \
         ! -path './guide/*.html')
[ -z "$others" ] || fail "Program Files\\Velkaro holds more than the program, its licences and the guide: $others"
"$here/check_guide_pages.sh" "$folder/guide"

"$here/check_licences.sh" windows "$folder"

# Per machine, the shortcut goes to the common Start menu; Wine's own
# installer puts it into the user's.
shortcut=$(find "$drive/ProgramData/Microsoft/Windows/Start Menu/Programs" \
                "$drive/users" -path '*Start Menu/Programs/Velkaro.lnk' 2>/dev/null | head -1)
[ -n "$shortcut" ] || fail "no Start-menu shortcut named Velkaro"
grep -qa 'velkaro.exe' "$shortcut" || fail "the shortcut does not start velkaro.exe"

entry=$(entries)
[ -n "$entry" ] || fail "no entry named Velkaro in the installed programs"
details=$( (wine reg query "$entry" 2>/dev/null || true) | tr -d '\r')
# As Windows Installer compares versions: the release's first, second and last fields.
shown=$(basename "$msi" | sed 's/^velkaro-\([0-9]*\)\.\([0-9]*\)\.[0-9]*\.\([0-9]*\)-win64\.msi$/\1.\2.\3/')
grep -q "DisplayVersion *REG_SZ *${shown//./\\.}\$" <<<"$details" || fail "installed programs show another version than $shown: $details"
product=${entry##*\\}
packed=$(python3 - "$product" <<'PY'
import sys
# Windows Installer keeps a product under its code with each group's digits reversed.
g = sys.argv[1].strip('{}').split('-')
swap = lambda s: ''.join(s[i + 1] + s[i] for i in range(0, len(s), 2))
print(g[0][::-1] + g[1][::-1] + g[2][::-1] + swap(g[3]) + swap(g[4]))
PY
)
icon=$( (wine reg query "HKLM\\Software\\Classes\\Installer\\Products\\$packed" /v ProductIcon 2>/dev/null || true) |
       tr -d '\r' |
       sed -n 's/.*ProductIcon *REG_SZ *//p')
[ -n "$icon" ] || fail "the installed programs show no icon for Velkaro"
icon_file="$drive/$(sed 's|^C:\\||; s|\\|/|g' <<<"$icon")"
cmp -s "$icon_file" "$(dirname "$msi")/src/resources/icons/velkaro.ico" || fail "the installed programs' icon is not the heart"
echo "msi: installed into Program Files\\Velkaro, shortcut $(basename "$shortcut"), listed as Velkaro $shown with the heart"

"$here/check_windows_program.sh" "$folder/velkaro.exe"
wineserver -w

cp "$folder/velkaro.exe" "$scratch/installed.exe"
rm "$folder/velkaro.exe"
guide_command /i REINSTALL= || fail "silent repair failed with status $?"
cmp -s "$folder/velkaro.exe" "$scratch/installed.exe" || fail "the repair did not put the program file back"
listed=$(entries | wc -l)
[ "$listed" = 1 ] || fail "after the repair the installed programs list $listed entries named Velkaro"
echo "msi: a silent repair put back the deleted program file, and left one Velkaro"

guide_command /x || fail "silent removal failed with status $?"
left=$(traces)
[ -z "$left" ] || fail "the removal left Velkaro behind: $left"
echo "msi: silent removal left no file, folder, shortcut or registry entry of Velkaro"
