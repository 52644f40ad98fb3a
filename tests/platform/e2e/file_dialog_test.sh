#!/usr/bin/env bash
# Drives the real GTK save dialog with xdotool, one session of the probe a run.
# Run under an X server, e.g.
#   xvfb-run -a -s "-screen 0 1280x1024x24" file_dialog_test.sh PROBE CASE
# Each key is followed by a wait for the state that the probe reports once
# GTK has handled it, so a slow machine only makes the session slower.
set -uo pipefail

probe=$1
support=$(dirname "$0")/../../support
source "$support/e2e_helpers.sh"
source "$support/gui_driver.sh"
source "$support/save_dialog_driver.sh"
CASE=$2

state=$SCRATCH/state
mkdir "$SCRATCH/output"

# Whether the dialog's state, as the probe last wrote it, holds every line given.
state_holds() {
  local snapshot line
  snapshot=$(cat "$state" 2>/dev/null) || return 1
  for line in "$@"; do grep -qxF -- "$line" <<<"$snapshot" || return 1; done
}
wait_for_state() { wait_until state_holds "$@"; }

# What the name entry holds.
entry_text() { sed -n 's/^name: //p' "$state"; }

# Starts the probe on the initial path $1 and waits until its dialog takes
# keys in its name entry; sets probe_pid and dialog.
start_probe() {
  mkfifo "$SCRATCH/hold"
  timeout -s KILL 120 "$probe" "$1" "$state" <"$SCRATCH/hold" >"$SCRATCH/out" 2>"$SCRATCH/err" &
  probe_pid=$!
  exec 3>"$SCRATCH/hold"
  dialog=$(find_save_dialog) || fail "no dialog titled \"Save Pattern...\" appeared: $(cat "$SCRATCH/err")"
  wait_for_state "focus in name entry: yes" "settled: yes" || fail "the dialog did not take keys in its name entry"
}

# Types $1 into the name entry and waits until the entry holds it and has settled.
enter() {
  xdo type --delay 20 "$1"
  wait_for_state "name: $1" "settled: yes" || fail "the name entry holds '$(entry_text)', expected '$1'"
}

# Presses Tab in the name entry and waits until it holds $1 and has settled.
complete_to() {
  press Tab
  wait_for_state "name: $1" "settled: yes" || fail "Tab completed to '$(entry_text)', expected '$1'"
}

# Waits until the probe has printed its result; checks that the dialog has left
# the screen by then, lets the probe end and checks its status.
finish_probe() {
  wait_for_line "$SCRATCH/out" "locale: .*" || fail "the dialog did not return"
  ! save_dialog_shown || fail "the dialog is still on screen after it returned"
  exec 3>&-
  local status=0
  wait "$probe_pid" || status=$?
  ((status == 0)) || fail "probe exit status $status: $(cat "$SCRATCH/err")"
}

expect_chosen() {
  local chosen
  chosen=$(sed -n 's/^chosen: //p' "$SCRATCH/out")
  [[ $chosen == "$1" ]] || fail "chose \"$chosen\", expected \"$1\""
}

# A folder of .png names in several cases and a name that the filter leaves out.
make_listed_folder() {
  mkdir "$SCRATCH/listed"
  touch "$SCRATCH/listed/OLD.PNG" "$SCRATCH/listed/a.Png" "$SCRATCH/listed/lower.png" "$SCRATCH/listed/other.txt"
}

# The filter admits ".png" in any case: the name entry completes, on Tab, only
# the names the filter lists. A completed name is an existing file, so the
# dialog asks before replacing it.
expect_completion() {
  make_listed_folder
  start_probe "$SCRATCH/listed/"
  enter "$1"
  complete_to "$2"
  press Return
  wait_for_confirmation "$dialog" || fail "no question before replacing $2"
  press Return
  finish_probe
  expect_chosen "$SCRATCH/listed/$2"
}

case "$CASE" in
  typed-path)
    # The absolute path typed comes back, and GTK set no locale.
    start_probe "$SCRATCH/output/"
    enter "$SCRATCH/output/typed.png"
    press Return
    finish_probe
    expect_chosen "$SCRATCH/output/typed.png"
    grep -qx 'locale: C' "$SCRATCH/out" || fail "GTK changed the locale: $(grep '^locale:' "$SCRATCH/out")"
    ;;
  initial-folder)
    # The dialog opens in the folder part of the initial path.
    start_probe "$SCRATCH/output/"
    enter "named.png"
    press Return
    finish_probe
    expect_chosen "$SCRATCH/output/named.png"
    ;;
  proposed-name)
    # It proposes the file-name part of the initial path.
    start_probe "$SCRATCH/output/proposed.png"
    wait_for_state "name: proposed.png" "settled: yes" || fail "the dialog proposes '$(entry_text)', not proposed.png"
    press Return
    finish_probe
    expect_chosen "$SCRATCH/output/proposed.png"
    ;;
  cancel)
    # Escape cancels: the empty text.
    start_probe "$SCRATCH/output/"
    enter "$SCRATCH/output/cancelled.png"
    press Escape
    finish_probe
    expect_chosen ""
    ;;
  complete-upper) expect_completion OL OLD.PNG ;;
  complete-mixed) expect_completion a. a.Png ;;
  complete-lower) expect_completion lo lower.png ;;
  complete-unlisted)
    # A name the filter leaves out is not completed. A name completed first
    # shows that the entry has read the folder, so Tab is handled at once.
    make_listed_folder
    start_probe "$SCRATCH/listed/"
    enter lo
    complete_to lower.png
    press ctrl+a
    enter ot
    press Tab
    press Return
    finish_probe
    expect_chosen "$SCRATCH/listed/ot"
    ;;
  confirmed-replacement)
    # An existing file: the dialog asks first, and replacing is chosen only when confirmed.
    touch "$SCRATCH/output/existing.png"
    start_probe "$SCRATCH/output/"
    enter "$SCRATCH/output/existing.png"
    press Return
    wait_for_confirmation "$dialog" || fail "no question before replacing an existing file"
    kill -0 "$probe_pid" 2>/dev/null || fail "the dialog returned without asking"
    press Return
    finish_probe
    expect_chosen "$SCRATCH/output/existing.png"
    ;;
  refused-replacement)
    # Refusing the replacement leads back to the dialog, which can then be cancelled.
    touch "$SCRATCH/output/existing.png"
    start_probe "$SCRATCH/output/"
    enter "$SCRATCH/output/existing.png"
    press Return
    wait_for_confirmation "$dialog" || fail "no question before replacing an existing file"
    press Escape
    wait_until confirmation_gone "$dialog" || fail "the question stayed after Escape"
    # A search that meets the question going away as it looks fails, so it is repeated.
    wait_until save_dialog_shown || fail "refusing closed the dialog"
    xdo windowfocus --sync "$dialog"
    wait_for_state "active: yes" || fail "the dialog did not take the focus back"
    press Escape
    finish_probe
    expect_chosen ""
    ;;
  no-display)
    # Without a display GTK cannot start: a message and status 255.
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY timeout -s KILL 60 "$probe" "$SCRATCH/output/" </dev/null >"$SCRATCH/out" 2>"$SCRATCH/err" ||
      status=$?
    ((status == 255)) || fail "status $status, expected 255"
    grep -q 'cannot show the file dialog' "$SCRATCH/err" || fail "message \"$(cat "$SCRATCH/err")\""
    ;;
  *) fail "no such case" ;;
esac
echo "file dialog, $CASE: ok"
