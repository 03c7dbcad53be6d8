#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# What a screen reader user hears of the page: the single-file page opened from
# disk in Firefox ESR, Chromium or WebKitGTK's own browser (not headless), in a
# desktop session with Orca, driven with the keyboard alone as a user does,
# Orca's own keys included.
#   check_orca_page.sh firefox|chromium|webkit PAGE.html
set -euo pipefail
browser=$1
page=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
source "$(dirname "$0")/orca_session.sh"

step=$(mark)
case $browser in
  firefox)
    /usr/bin/python3 -c 'import sys; sys.path.insert(0, sys.argv[1]); import webdriver_page as w
w.make_firefox_profile(sys.argv[2])' "$(dirname "$0")/../../src/page/tests" "$scratch/profile"
    firefox-esr --no-remote --new-instance --profile "$scratch/profile" "file://$page" \
      >"$scratch/browser.log" 2>&1 & pids+=($!) ;;
  chromium)
    # Its accessibility on from the start, as a screen reader's user has it; no
    # offer to translate the page in the way; WebGL drawn in software, as the
    # private X server has no GPU.
    mkdir -p "$scratch/profile/Default"
    echo '{"translate": {"enabled": false}}' >"$scratch/profile/Default/Preferences"
    chromium --no-sandbox --force-renderer-accessibility --no-first-run \
      --use-angle=swiftshader --enable-unsafe-swiftshader \
      --user-data-dir="$scratch/profile" "file://$page" >"$scratch/browser.log" 2>&1 & pids+=($!) ;;
  webkit)
    minibrowser=$(ls /usr/lib/*/webkit2gtk-4.1/MiniBrowser 2>/dev/null | head -1)
    [ -n "$minibrowser" ] || fail "no MiniBrowser of WebKitGTK's"
    "$minibrowser" "file://$page" >"$scratch/browser.log" 2>&1 & pids+=($!) ;;
  *) fail "no such browser: $browser" ;;
esac
# Once the page's script runs, the focus is on the spades' button:
# Chromium announces it, Firefox counts the cards' grid in the page's summary
# instead. Where the page finished loading before Firefox's window had the
# focus, Orca gives no summary and takes the button's focus silently (seen on a
# loaded machine); its log still shows that focus. Tab goes on to the hearts'.
hear "$step" "Page has .*1 table|スペードの行の印を反転 $button" 90 \
  'state-changed:focused \[[a-z ]*button \| スペードの行の印を反転\]'
settle
echo "orca ($browser): the page comes: $(spoken "$step" | cut -d' ' -f2- | tr '\n' ' ')"

# WebKitGTK tells Orca of no live region and no alert in a page: there Orca
# hears what the focus brings, as far as the count box (where a name given in
# an attribute once crashed WebKit's web process as Orca looked for its label)
# and a refused count's OK, and then 実行 again.
if [ "$browser" = webkit ]; then
  step=$(mark)
  for _ in $(seq 19); do key Tab; done
  hear "$step" '試行回数 '"$text"
  key ctrl+a; xdotool type --delay 100 abc; sleep 0.4
  step=$(mark)
  key Tab; hear "$step" '実　　　　　行 '"$button"
  step=$(mark)
  key space; hear "$step" "OK $button"
  step=$(mark)
  key Return; hear "$step" '実　　　　　行 '"$button"
  echo "orca (webkit): to the count box and on, and a refused count's OK, then 実行, with no crash"
  exit 0
fi

step=$(mark)
key Tab
hear "$step" 'ハートの行の印を反転 '"$button"
hear "$step" 'A、2～9、10 は 1 か 0、J、Q、K のキーでハートのその札の印を反転'
echo "orca ($browser): Tab: $(spoken "$step" | grep -v "^[0-9:.]* tab" | cut -d' ' -f2- | tr '\n' ' ')"

# Letters and digits go to the page in Orca's focus mode (Orca+A); in browse
# mode Orca keeps them for its own moves.
step=$(mark)
key Insert+a
hear "$step" 'Focus mode'
step=$(mark)
key 5
hear "$step" 'ハートの5 に印'
step=$(mark)
key space
hear "$step" 'ハートの行、13 枚のうち 12 枚に印'
sleep 1
[ "$(times_heard "$step" 'ハートの')" -eq 1 ] || fail "the hearts' change was not said once"
echo "orca ($browser): 5, then Space, on the hearts' button: ハートの5 に印, ハートの行、13 枚のうち 12 枚に印"

# The grid: a card's name and state, and Space on it.
for _ in $(seq 16); do key Tab; done
step=$(mark)
key Tab
hear "$step" 'スペードのA check box not checked'
step=$(mark)
key space
hear "$step" 'スペードのA に印'
hear "$step" '^[0-9:.]+ checked'
echo "orca ($browser): the first card: $(spoken "$step" | cut -d' ' -f2- | tr '\n' ' ')"

# 1000 trials: the results once, nothing during the run.
key Tab
run_thousand 20
echo "orca ($browser): 実行 with 1000: $(spoken "$step" | grep '試行回数' | cut -d' ' -f2-)"

# A refused count, as on the desktop: its message once, then OK, and 実行 after
# it. In Chromium, Orca says an alert in a page as a live region's news, a
# moment after whatever takes the focus meanwhile: there OK comes first.
if [ "$browser" = firefox ]; then refuse_count in-order; else refuse_count; fi
echo "orca ($browser): a refused count: ${refused}then, after OK: 実行"
