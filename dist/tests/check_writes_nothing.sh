#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# Checks that the program writes nothing while a pupil uses it: started on a
# private X server with a home and XDG folders of its own, every call that
# could make, change or remove a file traced (strace), through marks, a run of
# 1000 trials and a refused count; then the trace holds no such call that
# succeeded outside /dev, and the home is still empty.
#   check_writes_nothing.sh PROGRAM   (status 77: skipped, where strace cannot trace)
set -euo pipefail
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../script/lib/common.sh"
scratch=$(mktemp -d)
fail() { echo "FAIL: $*" >&2; exit 1; }
cleanup() {
  [ -z "${app:-}" ] || pkill -P "$app" 2>/dev/null || true
  stop_private_x
  rm -rf "$scratch"
}
trap cleanup EXIT

if ! strace -qq -o /dev/null true 2>/dev/null; then
  echo "SKIP: strace cannot trace a program here"
  exit 77
fi
start_private_x
home=$scratch/home
mkdir -p "$home" "$scratch/runtime"
chmod 700 "$scratch/runtime"
env -i PATH="$PATH" DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb HOME="$home" XDG_RUNTIME_DIR="$scratch/runtime" \
    XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" XDG_DATA_HOME="$home/.local/share" \
    XDG_STATE_HOME="$home/.local/state" \
    strace -f -qq -o "$scratch/trace" \
    -e trace=open,openat,openat2,creat,mkdir,mkdirat,rename,renameat,renameat2,unlink,unlinkat,rmdir,truncate,link,linkat,symlink,symlinkat,chmod,fchmodat \
    "$program" >/dev/null 2>&1 &
app=$!
window=$("$here/velkaro_window.sh") || fail "no window titled Velkaro"
info=$(xwininfo -id "$window")
client_x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
client_y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
sleep 1

window_shot() { xwd -silent -id "$window" -out "$scratch/$1.xwd"; }
window_shot start
click 'Suit(1)'
click 'Number(0)'
click Text1
xdotool key ctrl+a type 1000
click SSCommand1
sleep 2
window_shot run
cmp -s "$scratch/start.xwd" "$scratch/run.xwd" && fail "the marks and the run changed nothing in the window"
click Text1
xdotool key ctrl+a type abc
click SSCommand1
sleep 1
xdotool key Return
sleep 1
# The program, not strace: strace would detach and leave it running.
pkill -P "$app"
wait "$app" 2>/dev/null || true
app=

# A call that writes: one that opens for writing or creating, or any of the
# others traced; those that failed wrote nothing, and /dev holds no files.
written=$(grep -E 'O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|^[0-9]+ +(creat|mkdir|mkdirat|rename|renameat2?|unlink|unlinkat|rmdir|truncate|link|linkat|symlink|symlinkat|chmod|fchmodat)\(' \
          "$scratch/trace" | grep -v ' = -1 ' | grep -v '"/dev/' || true)
[ -z "$written" ] || fail "the program wrote: $written"
[ -z "$(find "$home" -mindepth 1)" ] || fail "the program left files in its home: $(find "$home" -mindepth 1)"
grep -q 'openat(' "$scratch/trace" || fail "the trace holds no call at all: strace traced nothing"
echo "writes nothing: $(wc -l <"$scratch/trace") calls traced through marks, a run and a refused count; none wrote"
