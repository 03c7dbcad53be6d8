#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# A stand-in for the user's own screen reader while the Orca checks run: a
# process of the same user named orca (a copy of sleep), which no check may
# stop. "start" leaves it running; "alive" fails unless it still is, then ends it.
#   orca_stand_in.sh start|alive FOLDER
set -euo pipefail
folder=$2
pid_file=$folder/orca.pid
case $1 in
  start)
    mkdir -p "$folder"
    cp "$(command -v sleep)" "$folder/orca"
    setsid "$folder/orca" 3600 </dev/null >/dev/null 2>&1 &
    echo $! >"$pid_file"
    echo "a stand-in for the user's Orca runs: pid $!"
    ;;
  alive)
    pid=$(cat "$pid_file")
    rm -f "$pid_file"
    if [ "$(cat "/proc/$pid/comm" 2>/dev/null)" != orca ]; then
      echo "FAIL: the stand-in for the user's Orca (pid $pid) was stopped while the checks ran" >&2
      exit 1
    fi
    kill "$pid"
    echo "the stand-in for the user's Orca (pid $pid) outlived the checks"
    ;;
  *) echo "usage: orca_stand_in.sh start|alive FOLDER" >&2; exit 2 ;;
esac
