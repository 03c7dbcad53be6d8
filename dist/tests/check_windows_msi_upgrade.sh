#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# Checks under Wine that releases replace each other as a school's deployment
# meets them: this release, then a later one (its version raised in the last
# field, the one an installer's comparison once passed over), leaves one
# Velkaro among the installed programs, the later program file and one
# Start-menu shortcut; this one again, over the later one, is refused with the
# message in Japanese (its package's) and leaves the later one as it was; the later one again
# leaves one; its removal leaves nothing of Velkaro, and a second changes
# nothing. Wine's environment comes from the caller, as check_windows_msi.sh's.
#   check_windows_msi_upgrade.sh MSI LATER_MSI LATER_VERSION
set -euo pipefail
msi=$1
later=$2
later_version=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
drive=$WINEPREFIX/drive_c
program="$drive/Program Files/Velkaro/velkaro.exe"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
# msiexec OPTIONS...: its status, once Wine has done.
msiexec() {
  local status=0
  wine msiexec "$@" /qn || status=$?
  wineserver -w
  return "$status"
}
# The installed programs named Velkaro, one version a line.
installed() {
  local entry
  (wine reg query "$uninstall_key" /s 2>/dev/null || true) | tr -d '\r' |
    awk '/^HKEY/ { key = $0 } /DisplayName.*REG_SZ.*Velkaro$/ { print key }' |
    while read -r entry; do
      (wine reg query "$entry" /v DisplayVersion 2>/dev/null || true) | tr -d '\r' | sed -n 's/.*DisplayVersion *REG_SZ *//p'
    done
}
shortcuts() {
  find "$drive/ProgramData/Microsoft/Windows/Start Menu/Programs" "$drive/users" \
       -path '*Start Menu/Programs/Velkaro.lnk' 2>/dev/null | wc -l
}
# The release whose program file is installed: the later one's is marked at its end.
installed_program() {
  [ -f "$program" ] || { echo none; return; }
  if tail -c 64 "$program" | grep -q "velkaro-$later_version"; then echo later; else echo this; fi
}
state() { echo "installed: $(installed | tr '\n' ' ')| program: $(installed_program) | shortcuts: $(shortcuts)"; }
expect() {
  local what=$1 wanted=$2
  [ "$(state)" = "$wanted" ] || fail "$what: $(state), not $wanted"
}
IFS=. read -r major minor _ tweak <<<"$later_version"
later_shown=$major.$minor.$tweak
IFS=. read -r major minor _ tweak < <(basename "$msi" | sed 's/^velkaro-\([0-9.]*\)-win64\.msi$/\1/')
this_shown=$major.$minor.$tweak

msiexec /i "$msi" || fail "this release's install failed with status $?"
expect "this release installed" "installed: $this_shown | program: this | shortcuts: 1"
msiexec /i "$later" || fail "the later release's install over this one failed with status $?"
expect "the later release over this one" "installed: $later_shown | program: later | shortcuts: 1"
echo "msi upgrade: $later_version over $(basename "$msi"): one Velkaro, $later_shown, the later program, one shortcut"

status=0
msiexec /i "$msi" || status=$?
[ "$status" -ne 0 ] || fail "this release over the later one was not refused"
# The refusal's message is the package's, which Windows shows (or writes to
# the log of a silent install); Wine says nothing of it, so it is read there.
msiinfo export "$msi" LaunchCondition | grep -q $'^NOT VELKARO_LATER_FOUND\t新しいバージョンの Velkaro がすでにインストールされています。' ||
  fail "this release's refusal over a later one has no message in Japanese: $(msiinfo export "$msi" LaunchCondition | tail -n +4)"
expect "this release refused over the later one" "installed: $later_shown | program: later | shortcuts: 1"
echo "msi upgrade: this release over the later one refused (status $status), with its message in Japanese, and the later one kept"

msiexec /i "$later" || fail "the later release again failed with status $?"
expect "the later release again" "installed: $later_shown | program: later | shortcuts: 1"

msiexec /x "$later" || fail "the removal failed with status $?"
expect "the removal" "installed: | program: none | shortcuts: 0"
left=$(find "$drive" -iname '*velkaro*' 2>/dev/null; grep -il velkaro "$WINEPREFIX"/*.reg 2>/dev/null || true)
[ -z "$left" ] || fail "the removal left Velkaro behind: $left"
status=0
msiexec /x "$later" || status=$?
expect "a second removal" "installed: | program: none | shortcuts: 0"
echo "msi upgrade: the later one again leaves one; its removal leaves nothing, and a second (status $status) changes nothing"
