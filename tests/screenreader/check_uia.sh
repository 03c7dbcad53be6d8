#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# What a Windows screen reader is given: velkaro.exe under Wine on a private X
# server, driven with the keyboard alone, read by a UI Automation client of the
# project's own (uia_client.exe) for the tree and the focus. The announcements
# are read from Wine's log, where Wine's UI Automation notes each notification
# event with its text. Wine's environment (WINEPREFIX and the like) comes from
# the caller.
#   check_uia.sh VELKARO_EXE UIA_CLIENT_EXE    an empty UIA_CLIENT_EXE: none was built
set -euo pipefail
exe=$1
client=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../script/lib/common.sh"

wine_version=$(wine --version)
if [ "$(sed -E 's/^wine-([0-9]+).*/\1/' <<<"$wine_version")" -lt 9 ]; then
  echo "uia: skipped: $wine_version has no UI Automation client (CUIAutomation); Wine 9 or later has"
  exit 0
fi
if [ -z "$client" ]; then
  echo "uia: skipped: this MinGW-w64 declares no UI Automation client API, so uia_client.exe was not built"
  exit 0
fi
[ -f "$client" ] || { echo "FAIL: no UI Automation client at $client" >&2; exit 1; }

scratch=$(mktemp -d)
fail() {
  echo "FAIL: $*" >&2
  for f in tree focus announced dialog; do [ ! -s "$scratch/$f.txt" ] || { echo "--- $f" >&2; cat "$scratch/$f.txt" >&2; }; done
  exit 1
}
cleanup() {
  stop_wine_on_private_x ${listener:-} ${app:-}
  rm -rf "$scratch"
}
trap cleanup EXIT
start_wine_on_private_x

# The notification stub of Wine's UI Automation logs on its fixme channel.
WINEDEBUG=-all,fixme+uiautomation wine "$exe" 2>"$scratch/wine.log" >/dev/null &
app=$!
window=$("$here/../../dist/tests/velkaro_window.sh") || fail "no window titled Velkaro"
# The keyboard's input goes to the window, as to an active one: there is no
# window manager to give it the focus.
xdotool windowfocus --sync "$window"
sleep 1
key() { xdotool key "$@"; sleep 0.3; }

# Every sentence announced so far, one a line, from Wine's escaped text.
announced() {
  python3 - "$scratch/wine.log" >"$scratch/announced.txt" <<'PY'
import re, sys
escapes = re.compile(r'\\([0-9a-f]{4}|[nrt"\\])')
plain = {'n': '\n', 'r': '\r', 't': '\t', '"': '"', '\\': '\\'}
for line in open(sys.argv[1], encoding='utf-8', errors='replace'):
    found = re.search(r'UiaRaiseNotificationEvent \([^,]*, \d+, \d+, L"((?:[^"\\]|\\.)*)"', line)
    if found:
        print(escapes.sub(lambda m: plain.get(m[1]) or chr(int(m[1], 16)), found[1]))
PY
  cat "$scratch/announced.txt"
}
# hear_once SENTENCE: announced once since the last look, within 10 seconds.
heard=0
# Each wait is a deadline, long enough for a machine that other builds keep busy
# (Wine then takes its time with the keys sent before): a minute.
hear_once() {
  local _ count
  for _ in $(seq 120); do
    count=$(announced | tail -n "+$(( heard + 1 ))" | grep -cFx "$1" || true)
    [ "$count" -eq 0 ] || break
    sleep 0.5
  done
  sleep 1
  count=$(announced | tail -n "+$(( heard + 1 ))" | grep -cFx "$1" || true)
  [ "$count" -eq 1 ] || fail "\"$1\" announced $count times, not once"
  heard=$(announced | wc -l)
}

# The tree: every control with its kind and name.
wine "$client" tree >"$scratch/tree.txt" || fail "uia_client tree failed"
has() { grep -qFx "$(printf '%s\t%s' "$1" "$2")" "$scratch/tree.txt" || fail "no $1 named \"$2\" in the tree"; }
count_of() { grep -c "^$1	" "$scratch/tree.txt" || true; }
suits=(スペード ハート ダイヤ クラブ)
ranks=(A 2 3 4 5 6 7 8 9 10 J Q K)
for suit in "${suits[@]}"; do has button "${suit}の行の印を反転"; done
for rank in "${ranks[@]}"; do has button "$rank の列の印を反転"; done
has button すべての印を反転
has button '実　　　　　行'
for suit in "${suits[@]}"; do for rank in "${ranks[@]}"; do has checkbox "${suit}の$rank"; done; done
has edit 試行回数
for caption in 試行回数 合致件数 確率 0 0.000; do has text "$caption"; done
[ "$(count_of button)" -eq 19 ] || fail "$(count_of button) buttons, not 19"
[ "$(count_of checkbox)" -eq 52 ] || fail "$(count_of checkbox) check boxes, not 52"
[ "$(count_of edit)" -eq 1 ] || fail "$(count_of edit) edit boxes, not 1"
echo "uia: the tree has the 19 buttons, the 52 cards and the count box, each by its name"

# The focus, in the window's Tab order and back with Shift+Tab.
wine "$client" focus 120 >"$scratch/focus.txt" 2>/dev/null &
listener=$!
for _ in $(seq 100); do grep -q '^listening' "$scratch/focus.txt" && break; sleep 0.2; done
grep -q '^listening' "$scratch/focus.txt" || fail "the focus listener did not start"
order=()
for suit in "${suits[@]:1}"; do order+=("button	${suit}の行の印を反転"); done
for rank in "${ranks[@]}"; do order+=("button	$rank の列の印を反転"); done
order+=("button	すべての印を反転" "edit	試行回数" "button	実　　　　　行" "button	スペードの行の印を反転")
for _ in "${order[@]}"; do key Tab; done
key shift+Tab
order+=("button	実　　　　　行")
for _ in $(seq 120); do [ "$(grep -c '^focus	' "$scratch/focus.txt")" -ge "${#order[@]}" ] && break; sleep 0.5; done
sleep 1
heard_focus=$(grep '^focus	' "$scratch/focus.txt" | cut -f2-)
expected=$(printf '%s\n' "${order[@]}")
[ "$heard_focus" = "$expected" ] || fail "the focus went $(echo "$heard_focus" | tr '\n\t' '| ') instead"
echo "uia: focus events follow the Tab order through all 20 stops, and Shift+Tab's"

# The announcements: a row's toggle, a card's key, a run's results; each once.
key Tab Tab                                        # the hearts' row button
key space
hear_once 'ハートの行、13 枚のうち 13 枚に印'
key 5
hear_once 'ハートの5 の印なし'
for _ in $(seq 17); do key Tab; done               # the count box
key ctrl+a
xdotool type --delay 100 10
key Tab space
for _ in $(seq 120); do announced | grep -q '^試行回数 ' && break; sleep 0.5; done
results=$(announced | grep '^試行回数 ' || true)
[ -n "$results" ] || fail "the run's results were not announced"
hear_once "$results"
[[ $results =~ ^試行回数\ 10\ 合致件数\ ([0-9]+)\ 確率\ ([01]\.[0-9]{3})$ ]] || fail "the results were announced as \"$results\""
wine "$client" tree >"$scratch/tree.txt" || fail "uia_client tree failed after the run"
has text 10
has text "${BASH_REMATCH[1]}"
has text "${BASH_REMATCH[2]}"
echo "uia: announced once each: the hearts' row, the hearts' 5, and \"$results\", which the results' texts show"

# A refused count: the message box's message is a text that is read, not one of
# its controls, and the focus goes to its button, then back to 実行.
end_processes "$listener"
wine "$client" focus 120 >"$scratch/focus.txt" 2>/dev/null &
listener=$!
for _ in $(seq 100); do grep -q '^listening' "$scratch/focus.txt" && break; sleep 0.2; done
grep -q '^listening' "$scratch/focus.txt" || fail "the focus listener did not start again"
key shift+Tab                                      # the count box
key ctrl+a
xdotool type --delay 100 abc
key Tab space
for _ in $(seq 120); do grep -q '^focus	button	OK$' "$scratch/focus.txt" && break; sleep 0.5; done
grep -q '^focus	button	OK$' "$scratch/focus.txt" || fail "the message box's button did not take the focus"
wine "$client" dialog >"$scratch/dialog.txt" || fail "uia_client dialog failed"
message=$(grep -E '^text	試行回数「abc」は整数として読めません。' "$scratch/dialog.txt" || true)
[ -n "$message" ] || fail "the message box has no text with the message: $(tr '\n\t' '| ' <"$scratch/dialog.txt")"
[[ $message =~ 32767\ までの整数を入力してください。$ ]] || fail "the message is cut short or can take the focus: $message"
key Return
# As the box closes, Wine (with no window manager) also reports the window
# itself taking the focus, before and after 実行 takes it back.
back_on_run() {
  sed -n '/^focus	button	OK$/,$p' "$scratch/focus.txt" | grep -qx "$(printf 'focus\tbutton\t実　　　　　行')"
}
for _ in $(seq 120); do back_on_run && break; sleep 0.5; done
back_on_run ||
  fail "the focus did not go back to 実行: $(grep '^focus	' "$scratch/focus.txt" | tr '\n\t' '| ')"
echo "uia: a refused count's message box reads \"$(cut -f2 <<<"$message")\", and the focus goes back to 実行"
