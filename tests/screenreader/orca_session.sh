# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# Sourced by the Orca checks: a desktop session of its own (a private X server,
# a window manager, the accessibility bus, speech-dispatcher and Orca, all from
# Debian) and what Orca says, read from its debug log. Restarts the caller in a
# session bus of its own; returns once Orca speaks.
if [ -z "${VELKARO_IN_SESSION:-}" ]; then
  # A session bus of its own, as a desktop session has.
  VELKARO_IN_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi
source "$(dirname "${BASH_SOURCE[0]}")/../../script/lib/common.sh"
scratch=$(mktemp -d)
log=$scratch/orca.log
pids=()
cleanup() {
  end_processes "${pids[@]}"
  stop_private_x
  [ -z "${KEEP_ORCA_LOG:-}" ] || cp "$log" "$KEEP_ORCA_LOG"
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  echo "--- what Orca said:" >&2
  spoken 0 >&2
  echo "--- the window manager: $(wm_running && echo running || echo gone); the input focus: $(xdotool getwindowfocus getwindowname 2>&1 | tail -1)" >&2
  exit 1
}

# On a machine without sound, speech-dispatcher's espeak-ng module cannot open
# PulseAudio and Orca blocks on its first utterance: speak to ALSA's null device.
export HOME=$scratch/home
mkdir -p "$HOME/.config/speech-dispatcher"
cat >"$HOME/.config/speech-dispatcher/speechd.conf" <<'CONF'
AudioOutputMethod "alsa"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
CONF
printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$HOME/.asoundrc"
unset QT_QPA_PLATFORM QT_LINUX_ACCESSIBILITY_ALWAYS_ON WAYLAND_DISPLAY

touch "$log"
start_private_x
# A window manager, as a desktop has; on a loaded machine it may fail to reach
# the new X server the first time ("Unable to open display"), so it gets a
# second try. It runs once the window it names on the root exists; xprop's
# answer alone is no proof, as it says "no such atom on any window" without one.
wm_running() {
  local check
  check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p')
  [ -n "$check" ] && xprop -id "$check" _NET_WM_NAME >/dev/null 2>&1
}
# GNOME's own, mutter, where it still has an X11 mode (mutter 50 has none);
# else Openbox.
if mutter --help 2>&1 | grep -q -- '--x11'; then
  window_manager=(mutter --x11 --replace --sm-disable)
else
  window_manager=(openbox --replace)
fi
for _ in 1 2; do
  "${window_manager[@]}" >>"$scratch/window-manager.log" 2>&1 & pids+=($!)
  for _ in $(seq 50); do
    wm_running && break 2
    kill -0 "${pids[-1]}" 2>/dev/null || break
    sleep 0.2
  done
done
wm_running || { echo "FAIL: no window manager: $(tail -1 "$scratch/window-manager.log")" >&2; exit 1; }
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$scratch/at-spi.log" 2>&1 & pids+=($!)
# Orca writes its debug file in blocks, so that the last utterances may sit in
# its buffer for good: once its settings are loaded, the log goes on line by line.
# Orca reads a page through as it loads (Say All). On a loaded machine that
# reading may stall after the last element and never end; Orca then stays in
# Say All, where Tab to the count field brings no focus mode and typed digits
# become its own commands (seen with Orca 43 beside a Qt build). The page's
# summary stays on.
mkdir -p "$HOME/.local/share/orca"
# Orca 51 keeps its settings in GSettings, with no orca.settings to import.
cat >"$HOME/.local/share/orca/orca-customizations.py" <<PYTHON
import orca.debug
orca.debug.debugFile = open("$log", "a", buffering=1)
try:
    import orca.settings
    orca.settings.sayAllOnLoad = False
except ImportError:
    from orca import document_presenter
    document_presenter.get_presenter().set_say_all_on_load(False)
PYTHON
orca --replace --debug --debug-file="$scratch/orca-start.log" >"$scratch/orca.out" 2>&1 & pids+=($!)

# What Orca said from line FROM of the log on, one utterance a line.
spoken() {
  tail -n "+$(( $1 + 1 ))" "$log" | sed -n "s/^\([0-9:.]*\) - SPEECH OUTPUT: '\(.*\)' *{.*$/\1 \2/p"
}
mark() { wc -l <"$log"; }
# said FROM PATTERN: whether Orca has said something matching PATTERN (grep -E)
# since line FROM. (grep reads to the end: one that stops early cuts the pipe
# off, which pipefail reports as no match.)
said() { spoken "$1" | grep -E "$2" >/dev/null; }
# hear FROM PATTERN [SECONDS [EVENT]]: waits until Orca says something matching
# PATTERN, or, given EVENT, until its log shows an event matching it.
hear() {
  local from=$1 pattern=$2 seconds=${3:-10} event=${4:-} _
  for _ in $(seq $(( seconds * 10 ))); do
    said "$from" "$pattern" && return 0
    if [ -n "$event" ] && tail -n "+$(( from + 1 ))" "$log" | grep -aE "$event" >/dev/null; then return 0; fi
    sleep 0.1
  done
  fail "Orca did not say /$pattern/ within $seconds s; since then it said: $(spoken "$from" | cut -d' ' -f2- | tr '\n' '|')"
}
# The roles as Orca names them: Orca 43 (Debian 12) says "push button", Orca 48
# (Debian 13) "button".
button='(push )?button'
text='(text|entry)'
# settle: waits until Orca has gone through what it was told (its log still
# for two seconds; a minute at the most). Orca works through a page's events
# in turn, and a key pressed meanwhile may meet a focus it is still restoring.
# Orca 48 notes that it clears a cache every two seconds, whatever happens.
settle() {
  local before after _
  working() { grep -vc 'GENERATOR: Clearing cache\.$' "$log" || true; }
  for _ in $(seq 30); do
    before=$(working); sleep 2; after=$(working)
    [ "$before" -ne "$after" ] || break
  done
}
times_heard() { spoken "$1" | grep -cE "$2" || true; }
key() { xdotool key --delay 150 "$@"; sleep 0.4; }


# run_thousand SECONDS: with the focus on the count box, 1000 typed, read back
# and 実行 pressed; the results said once, within SECONDS, and no number during
# the run. Leaves step at the run's start.
run_thousand() {
  key ctrl+a; xdotool type --delay 100 1000; sleep 0.4
  # The count read back before the run, as a pupil checks it: to 実行 and back.
  step=$(mark)
  key Tab; hear "$step" '実　　　　　行 '"$button"
  step=$(mark)
  key shift+Tab; hear "$step" '試行回数 '"$text"; hear "$step" '1000'
  step=$(mark)
  key Tab; hear "$step" '実　　　　　行 '"$button"
  step=$(mark)
  key space
  hear "$step" '試行回数 1000 合致件数 [0-9]+ 確率 0\.[0-9]{3}' "$1"
  sleep 1
  [ "$(times_heard "$step" '試行回数')" -eq 1 ] || fail "the results were not said once"
  [ "$(times_heard "$step" "^[0-9:.]+ [0-9.]+ ?$")" -eq 0 ] || fail "numbers were said during the run"
}

hear 0 'Screen reader on' 60
