#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# Checks an unpacked or installed velkaro.exe as a user meets it: started under
# Wine on a private X server with nothing but what lies beside it, clicked with
# xdotool and read from screenshots. Wine's environment (WINEPREFIX and the
# like) comes from the caller.
#   check_windows_program.sh EXE [SCREENSHOT]   SCREENSHOT: where to keep the window's picture
set -euo pipefail
exe=$1
keep=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../script/lib/common.sh"
scratch=$(mktemp -d)
fail() { echo "FAIL: $*" >&2; exit 1; }

# Under errexit a failing step here would end the clean-up early and decide the
# check's status: the program may be gone already, so each step may fail.
cleanup() {
  stop_wine_on_private_x ${app:-}
  rm -rf "$scratch"
}
trap cleanup EXIT
# The test suites run in Wine's virtual desktop; here the window must be an X
# window of its own, placed by Wine where the program asks.
start_wine_on_private_x

# Nothing from the build may help it: only what lies beside it.
env -u WINEPATH -u QT_PLUGIN_PATH -u QT_QPA_PLATFORM wine "$exe" >/dev/null 2>&1 &
app=$!
window=$("$here/velkaro_window.sh") || fail "no window titled Velkaro"
sleep 1

info=$(xwininfo -id "$window")
field() { sed -n "s/^ *$1: *//p" <<<"$info"; }
[ "$(field 'Absolute upper-left X')" = 24 ] && [ "$(field 'Absolute upper-left Y')" = 50 ] \
  || fail "client area not at (24, 50): $info"
[ "$(field Width)" = 594 ] && [ "$(field Height)" = 335 ] || fail "client area not 594 × 335: $info"

click_pause=0.3
shot() { import -window root "$scratch/$1.png"; convert "$scratch/$1.png" "$scratch/$1.ppm"; }
run() {
  click Text1
  xdotool key ctrl+a type "$1"
  click SSCommand1
}

shot start
click 'Suit(1)'                                   # the hearts
shot hearts
click 'Number(0)'                                 # the aces
run 1
sleep 2
shot one
run 1000
for _ in $(seq 60); do
  sleep 1
  shot thousand
  python3 "$here/window_look.py" shows-count "$scratch" thousand 1000 2>/dev/null && break
done

python3 "$here/window_look.py" all "$scratch"
[ -z "$keep" ] || convert "$scratch/thousand.png" -crop 594x335+24+50 +repage "$keep"
echo "windows program: window at (24, 50), 594 × 335; hearts marked yellow; 1000 trials shown"
