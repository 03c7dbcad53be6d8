#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# Runs a test program as a client of a headless weston of its own, with the
# screenshot protocol on (--debug) so that the test can look at what the
# compositor shows.
#   under_weston.sh PROGRAM [ARGUMENTS...]
set -euo pipefail
runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=velkaro-test QT_QPA_PLATFORM=wayland
# No animations: a window fading in would not show its own colours yet.
cat >"$runtime/weston.ini" <<'INI'
[shell]
animation=none
startup-animation=none
close-animation=none
focus-animation=none
panel-position=none
INI
weston --config="$runtime/weston.ini" --backend=headless-backend.so --use-pixman --width=800 --height=600 \
  --idle-time=0 --socket="$WAYLAND_DISPLAY" --debug >"$runtime/weston.log" 2>&1 &
weston=$!
# The test may stop the compositor for a while, as a busy one stands still.
export VELKARO_TEST_COMPOSITOR_PID=$weston
trap 'kill "$weston" 2>/dev/null; wait "$weston" 2>/dev/null; rm -rf "$runtime"' EXIT
for _ in $(seq 100); do [ -S "$runtime/$WAYLAND_DISPLAY" ] && break; sleep 0.1; done
[ -S "$runtime/$WAYLAND_DISPLAY" ] || { cat "$runtime/weston.log" >&2; exit 1; }
"$@"
