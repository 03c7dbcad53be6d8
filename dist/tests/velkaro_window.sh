#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# Prints the id of the visible window titled Velkaro on the X server (DISPLAY),
# waiting up to a minute for it. A search dies of the X error a window that
# vanishes in the middle of it brings (Wine makes and drops windows of its own
# as a program starts), so the search is made again until it answers.
#   velkaro_window.sh
deadline=$((SECONDS + 60))
while [ "$SECONDS" -lt "$deadline" ]; do
  window=$(xdotool search --onlyvisible --name '^Velkaro$' 2>/dev/null | head -1)
  [ -n "$window" ] && { echo "$window"; exit 0; }
  sleep 0.5
done
exit 1
