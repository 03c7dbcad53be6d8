# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
# Sourced by the Orca checks: a desktop session of its own (a private X server,
# a window manager, the accessibility bus, speech-dispatcher and Orca, all from
# Debian) and what Orca says, read from its debug log. Restarts the caller in a
# world of its own (docs/testing.md); returns once Orca speaks.
if [ -z "${VELKARO_IN_SESSION:-}" ]; then
  # Orca's launcher finds other Orcas with pgrep, which sees every process of
  # the user on the machine, in every chroot too. In a PID namespace with a
  # /proc of its own it sees only the check's; when the namespace's first
  # process ends, the kernel ends every process left in it.
  if [ "$(id -u)" -eq 0 ]; then
    # In a chroot, whose root is no mount point, unshare cannot make the root
    # private, as --mount-proc asks; /proc alone made private keeps the new
    # /proc from showing through to the machine's mounts.
    own_processes=(unshare --pid --kill-child --mount --propagation unchanged --
                   bash -c 'mount --make-private /proc && mount -t proc proc /proc && exec "$@"' own-processes)
  else
    own_processes=(unshare --user --map-current-user --pid --mount-proc --kill-child)
  fi
  if VELKARO_NO_OWN_PROCESSES=$("${own_processes[@]}" true 2>&1); then
    export VELKARO_IN_SESSION=own-processes
  else
    export VELKARO_IN_SESSION=shared-processes VELKARO_NO_OWN_PROCESSES
    own_processes=()
  fi
  # Everything a service finds its peers or its files through points into the
  # check's scratch before the session bus starts, since the bus hands its
  # environment on to the services it starts (dconf's among them): the user's
  # own speech-dispatcher, accessibility bus, display and settings stay apart.
  scratch=$(mktemp -d)
  export VELKARO_SESSION_SCRATCH=$scratch HOME=$scratch/home XDG_RUNTIME_DIR=$scratch/runtime
  mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
  unset DISPLAY WAYLAND_DISPLAY XAUTHORITY AT_SPI_BUS_ADDRESS SPEECHD_ADDRESS \
        XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME \
        QT_QPA_PLATFORM QT_LINUX_ACCESSIBILITY_ALWAYS_ON
  # A shell first, as the namespace's first process gathers every orphan
  # (the bus's own word on each would fill the check's output).
  exec "${own_processes[@]}" bash -c 'dbus-run-session -- "$@"; exit $?' session "$0" "$@"
fi
source "$(dirname "${BASH_SOURCE[0]}")/../../script/lib/common.sh"
scratch=$VELKARO_SESSION_SCRATCH
log=$scratch/orca.log
pids=()
cleanup() {
  end_processes "${pids[@]}"
  stop_private_x
  [ -z "${KEEP_ORCA_LOG:-}" ] || cp "$log" "$KEEP_ORCA_LOG"
  rm -rf "$scratch"
}
trap cleanup EXIT
# other_orcas: the user's Orcas that this check can see and did not start.
other_orcas() { pgrep -u "$(id -u)" -x orca | grep -vxF -f <(printf '%s\n' "${pids[@]}" 0) | tr '\n' ' ' || true; }
# Where the check shares the machine's processes, it starts no Orca beside
# another one (Orca refuses to, or would replace it), and it stops none.
skip_beside_other_orca() {
  [ "$VELKARO_IN_SESSION" = shared-processes ] && [ -n "$(other_orcas)" ] || return 0
  echo "SKIP: another Orca of this user runs (pid $(other_orcas)), and this machine gives the check no" \
       "processes of its own (${VELKARO_NO_OWN_PROCESSES%%$'\n'*}): nothing was stopped" >&2
  exit 77
}
fail() {
  skip_beside_other_orca
  echo "FAIL: $*" >&2
  echo "--- what Orca said:" >&2
  spoken 0 >&2
  echo "--- the window manager: $(wm_running && echo running || echo gone); the input focus: $(xdotool getwindowfocus getwindowname 2>&1 | tail -1)" >&2
  exit 1
}

# On a machine without sound, speech-dispatcher's espeak-ng module cannot open
# PulseAudio and Orca blocks on its first utterance: speak to ALSA's null device.
mkdir -p "$HOME/.config/speech-dispatcher"
cat >"$HOME/.config/speech-dispatcher/speechd.conf" <<'CONF'
AudioOutputMethod "alsa"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
CONF
printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$HOME/.asoundrc"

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
# else Openbox. Its --replace reaches only the check's own X server.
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
# Never --replace: Orca's launcher would kill every other Orca it can see.
if [ "$VELKARO_IN_SESSION" = own-processes ] && [ -n "$(other_orcas)" ]; then
  fail "this check's processes of its own still show another Orca (pid $(other_orcas))"
fi
skip_beside_other_orca
orca --debug --debug-file="$scratch/orca-start.log" >"$scratch/orca.out" 2>&1 & pids+=($!)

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

# refuse_count [in-order]: with the focus on 実行, "abc" typed into the count
# box and 実行 pressed: the message box's sentence said once, and its OK once
# (given in-order, after the sentence); Return on OK, and 実行 said again,
# where the focus is back. Leaves what was said of the box in refused.
refuse_count() {
  local sentence='試行回数「abc」は整数として読めません' ok="OK $button"
  key shift+Tab; key ctrl+a; xdotool type --delay 100 abc; sleep 0.4
  step=$(mark)
  key Tab; hear "$step" '実　　　　　行 '"$button"
  step=$(mark)
  key space
  hear "$step" "$sentence" 10
  hear "$step" "$ok" 10
  sleep 1
  refused=$(spoken "$step" | cut -d' ' -f2- | tr '\n' ' ')
  [ "$(times_heard "$step" "$sentence")" -eq 1 ] && [ "$(times_heard "$step" "$ok")" -eq 1 ] ||
    fail "the refused count's sentence and its OK were not said once each: $refused"
  if [ "${1:-}" = in-order ] && ! grep -qE "$sentence.*$ok" <<<"$refused"; then
    fail "the refused count's OK was said before its sentence: $refused"
  fi
  step=$(mark)
  key Return
  hear "$step" '実　　　　　行 '"$button" 10
}

hear 0 'Screen reader on' 60
