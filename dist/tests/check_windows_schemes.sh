#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# Runs the colour-scheme suite (tst_colourscheme) under Wine with Windows set
# dark: apps in dark mode (the registry's AppsUseLightTheme), on Windows 11,
# where Qt reads it and takes its windows11 style; and a dark contrast theme's
# system colours on Windows 10 (Wine draws with those, and Qt takes its palette
# from them under the windowsvista style). Each in a Wine prefix of its own,
# made here and removed afterwards.
#   check_windows_schemes.sh SUITE   SUITE: the cross-built tst_colourscheme.exe
set -euo pipefail
suite=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../script/lib/common.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Qt reads dark mode only from Windows 10's 1809 update on, which Wine's
# Windows 10 is not.
dark_mode() {
  wine winecfg -v win11
  wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize' \
    /v AppsUseLightTheme /t REG_DWORD /d 0 /f
}
# The colours of Windows' "High Contrast Black".
contrast_theme() {
  local entry
  for entry in "Background=0 0 0" "Window=0 0 0" "WindowText=255 255 255" "ButtonFace=0 0 0" \
               "ButtonText=255 255 255" "ButtonHilight=255 255 255" "ButtonLight=0 0 0" \
               "ButtonShadow=128 128 128" "ButtonDkShadow=255 255 255" "Hilight=26 235 255" \
               "HilightText=0 0 0" "GrayText=63 242 0" "Menu=0 0 0" "MenuText=255 255 255" \
               "InfoWindow=0 0 0" "InfoText=255 255 255" "ActiveTitle=0 0 0" "TitleText=255 255 255"; do
    wine reg add 'HKCU\Control Panel\Colors' /v "${entry%%=*}" /d "${entry#*=}" /f
  done
}

for scheme in dark_mode contrast_theme; do
  (
    export WINEPREFIX=$scratch/$scheme
    make_wine_prefix Velkaro
    "$scheme" >/dev/null 2>&1
    wineserver -w
    # The suite's report goes to a file: Wine's console does not carry it.
    xvfb-run -a -s "-screen 0 $screen_size" env QT_QPA_PLATFORM=windows VELKARO_TEST_SCHEME=dark \
      wine "$suite" -o "$scratch/$scheme.txt,txt" >/dev/null 2>&1 || { cat "$scratch/$scheme.txt" >&2; exit 1; }
    sed -n 's/^QINFO *: [^ ]* //p' "$scratch/$scheme.txt"
    wineserver -k || true
  ) || fail "the window under Windows' ${scheme//_/ }"
  echo "windows schemes: the window under Windows' ${scheme//_/ }: every picture and text readable"
done
