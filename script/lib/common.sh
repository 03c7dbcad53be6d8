# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# Sourced by the scripts (and the checks under tests/): what several of them do.

velkaro_lib=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# The screen of every private X server that shows the window and nothing else
# needs more: room for the window where it asks to be, and for Wine's desktop.
screen_size=1024x768x24

# as_root COMMAND...: runs it as root, through sudo where the user is not.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    echo "need root or sudo for: $*" >&2
    return 1
  fi
}

# apt_get ARGUMENTS...: apt-get as root, for as long as ten minutes behind
# another apt that holds a lock. Told to, apt waits for dpkg's lock, but an
# update gives up at once when another holds the package lists' lock.
apt_get() {
  local errors _
  errors=$(mktemp)
  for _ in $(seq 120); do
    if as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@" 2>"$errors"; then
      cat "$errors" >&2
      rm -f "$errors"
      return 0
    fi
    grep -q '^E: Could not get lock' "$errors" || break
    sleep 5
  done
  cat "$errors" >&2
  rm -f "$errors"
  return 1
}

# start_private_x [SIZE]: an X server of its own, as DISPLAY, until the script
# ends (the caller's EXIT trap calls stop_private_x).
start_private_x() {
  # The server picks a display that no other holds, and names it once it takes
  # connections. A display picked here could be one that a build's xvfb-run
  # holds, and all that follows would then talk to that server instead.
  local ready _
  ready=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${1:-$screen_size}" -nolisten tcp 3>"$ready" >/dev/null 2>&1 &
  private_x=$!
  for _ in $(seq 200); do
    if [ "$(wc -l <"$ready")" -ge 1 ]; then
      export DISPLAY=:$(head -1 "$ready")
      rm -f "$ready"
      return
    fi
    kill -0 "$private_x" 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$ready"
  echo "no private X server" >&2
  return 1
}
# end_processes PID...: asks each to end, gives it five seconds (a browser still
# writes its profile, Wine lets go of the program's files), then kills it.
end_processes() {
  local pid
  for pid in "$@"; do
    # Out of the shell's jobs, so that one that ends by a signal of its own
    # (Orca, slow to quit, kills itself) prints no "Killed".
    disown "$pid" 2>/dev/null || true
    kill "$pid" 2>/dev/null || true
  done
  for pid in "$@"; do
    ended_within_5s "$pid" || { kill -9 "$pid" 2>/dev/null; ended_within_5s "$pid"; } || true
  done
}
ended_within_5s() {
  local _
  for _ in $(seq 50); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
  return 1
}
stop_private_x() { [ -z "${private_x:-}" ] || kill "$private_x" 2>/dev/null || true; }

# click NAME: a click in the middle of the window's control of that name, with
# the window's client area at (client_x, client_y) on the screen; at (24, 50)
# unless the caller says otherwise, where the window asks to be.
click() {
  local x y
  read -r x y < <(python3 "$velkaro_lib/places.py" centre "$1")
  xdotool mousemove $(( ${client_x:-24} + x )) $(( ${client_y:-50} + y )) click 1
  sleep "${click_pause:-0.2}"
}

# start_wine_on_private_x: a private X server on which the prefix's windows are
# X windows of their own, placed where each program asks, until
# stop_wine_on_private_x [PID...] in the caller's clean-up (which may run before
# the desktop was left). That ends those processes first: a check that removes
# the program next finds its file still in use otherwise (seen with Wine 10).
start_wine_on_private_x() {
  wine_desktop=$( (wine reg query "$wine_desktop_key" /v Desktop 2>/dev/null || true) | tr -d '\r' |
                  sed -n 's/.*Desktop *REG_SZ *//p')
  [ -z "$wine_desktop" ] || wine reg delete "$wine_desktop_key" /v Desktop /f >/dev/null 2>&1
  start_private_x
}
stop_wine_on_private_x() {
  [ -z "${wine_desktop:-}" ] || wine reg add "$wine_desktop_key" /v Desktop /d "$wine_desktop" /f >/dev/null 2>&1 ||
    echo "could not restore Wine's virtual desktop ($wine_desktop)" >&2
  [ "$#" -eq 0 ] || end_processes "$@"
  stop_private_x
}
wine_desktop_key='HKCU\Software\Wine\Explorer'

# make_wine_prefix [DESKTOP]: a Wine prefix in WINEPREFIX, once; with DESKTOP,
# Windows in a virtual desktop of that name, since with no window manager on
# the X server Wine waits about a second for one whenever a window closes. Wine
# remembers the fonts fontconfig showed it when the prefix was made.
make_wine_prefix() {
  [ -f "$WINEPREFIX/system.reg" ] && return
  wineboot --init >/dev/null 2>&1
  if [ -n "${1:-}" ]; then
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d "$1" /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v "$1" /d 1024x768 /f >/dev/null 2>&1
  fi
  wineserver -w
}
