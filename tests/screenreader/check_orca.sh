#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# What a screen reader user hears: Velkaro on a private X server with a window
# manager, the accessibility bus, speech-dispatcher and Orca, all from Debian,
# driven with the keyboard alone, and Orca's speech read from its debug log.
#   check_orca.sh VELKARO
set -euo pipefail
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
source "$(dirname "$0")/orca_session.sh"

step=$(mark)
"$program" >"$scratch/velkaro.log" 2>&1 & pids+=($!)
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Velkaro$' | head -1) || fail "no window titled Velkaro"
# Qt connects its accessibility bridge to the bus while the window comes up; on a
# loaded machine the window may be active before Orca can hear of it. Activating
# it again, as a user's click would, tells Orca then.
for _ in 1 2 3; do
  said "$step" 'スペードの行の印を反転 '"$button" && break
  sleep 5
  said "$step" 'スペードの行の印を反転 '"$button" && break
  xdotool windowactivate "$window" 2>/dev/null || true
done
# The window's title: "Velkaro." up to Orca 48, "Velkaro" from Orca 51.
hear "$step" '^[0-9:.]+ Velkaro(\.|$)' 10
hear "$step" 'スペードの行の印を反転 '"$button"
echo "orca: the window appears, with the focus on the spades' button"

# Tab through the 20 stops and back to the first.
step=$(mark)
for suit in ハート ダイヤ クラブ; do key Tab; hear "$step" "${suit}の行の印を反転 $button"; done
for rank in A 2 3 4 5 6 7 8 9 10 J Q K; do key Tab; hear "$step" "$rank の列の印を反転 $button"; done
key Tab; hear "$step" 'すべての印を反転 '"$button"
key Tab; hear "$step" '試行回数 '"$text"
said "$step" "'10 selected'| 10 selected" && fail "the count box's value is read cut short"
hear "$step" '100'
key Tab; hear "$step" '実　　　　　行 '"$button"
key Tab; hear "$step" 'スペードの行の印を反転 '"$button"
echo "orca: Tab names all 20 stops, the count box with its whole value"

# The hearts: one sentence for the 13 cards.
key Tab; hear "$step" 'ハートの行の印を反転 '"$button"
step=$(mark)
key space
hear "$step" 'ハートの行、13 枚のうち 13 枚に印'
sleep 1
[ "$(times_heard "$step" 'ハートの')" -eq 1 ] || fail "the hearts' change was not said once"
echo "orca: the hearts button's change is said once: $(spoken "$step" | grep 'ハートの' | cut -d' ' -f2-)"

# A single card from its row's button.
step=$(mark)
key 5
hear "$step" 'ハートの5 の印なし'
echo "orca: 5 on the hearts button: $(spoken "$step" | grep 'ハートの5' | cut -d' ' -f2-)"

# 1000 trials: the results once, soon after the run's end, nothing during it.
for _ in $(seq 17); do key Tab; done
hear "$step" '試行回数 '"$text"
run_thousand 10
# The run ends when its notification appears; Orca's event log has the moment.
# Orca 43 logs it as "[notification | text]", Orca 48 as "[notification: 'text']".
# (grep reads to the end: one that stops early cuts tail off, which pipefail reports.)
ended=$(tail -n "+$(( step + 1 ))" "$log" | grep -E "object:state-changed:showing for \[notification(: '| \| )試行回数" |
        cut -d' ' -f1 | sed -n 1p)
[ -n "$ended" ] || fail "Orca's log has no notification of the results appearing"
said=$(spoken "$step" | grep '試行回数' | cut -d' ' -f1 | sed -n 1p)
lag=$(python3 -c "h = lambda t: sum(float(x) * 60**i for i, x in enumerate(reversed(t.split(':')))); print(round(h('$said') - h('$ended'), 3))")
python3 -c "import sys; sys.exit(0 if $lag < 1 else 1)" || fail "the results were said $lag s after the run's end"
echo "orca: 実行 with 1000: $(spoken "$step" | grep '試行回数' | cut -d' ' -f2-) ($lag s after the run's end)"

# Word by word to the end of the count: the program still answers.
step=$(mark)
key shift+Tab; hear "$step" '試行回数 '"$text"
step=$(mark)
key Home ctrl+Right ctrl+Right ctrl+Right
key Tab
hear "$step" '実　　　　　行 '"$button" 10
echo "orca: word navigation to the end of the count box, and the window still answers"

# A refused count: its message once, then its OK, and the focus back on 実行.
refuse_count in-order
echo "orca: a refused count: ${refused}then, after OK: 実行"
