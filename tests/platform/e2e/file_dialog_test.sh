#!/usr/bin/env bash
# Drives the real GTK save dialog with xdotool. Run under an X server, e.g.
#   xvfb-run -a -s "-screen 0 1280x1024x24" file_dialog_test.sh PROBE
set -uo pipefail

probe=$1
source "$(dirname "$0")/../../support/save_dialog_driver.sh"

work=$(mktemp -d)
trap 'exec 3>&- 2>/dev/null; rm -rf "$work"' EXIT
mkdir "$work/output"
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Starts the probe and waits for its dialog; sets probe_pid and dialog.
start_probe() {
  rm -f "$work/hold" && mkfifo "$work/hold"
  timeout -s KILL 30 "$probe" "$1" <"$work/hold" >"$work/out" 2>"$work/err" &
  probe_pid=$!
  exec 3>"$work/hold"
  dialog=$(wait_for_save_dialog) || { fail "no dialog titled \"Save Pattern...\" appeared"; return 1; }
}

# Waits until the probe has printed its result; checks that the dialog has left
# the screen by then, lets the probe end and checks its status.
finish_probe() {
  for _ in $(seq 100); do
    grep -q '^locale:' "$work/out" && break
    sleep 0.1
  done
  grep -q '^locale:' "$work/out" || fail "the dialog did not return"
  if save_dialog_shown; then
    fail "the dialog is still on screen after it returned"
  fi
  exec 3>&-
  wait "$probe_pid"
  local status=$?
  [[ $status -eq 0 ]] || fail "probe exit status $status: $(cat "$work/err")"
}

expect_chosen() {
  local chosen
  chosen=$(sed -n 's/^chosen: //p' "$work/out")
  [[ "$chosen" == "$1" ]] || fail "$2: chose \"$chosen\", expected \"$1\""
}

# The absolute path typed comes back, and GTK set no locale.
start_probe "$work/output/" && {
  type_text "$work/output/typed.png"
  press Return
  finish_probe
  expect_chosen "$work/output/typed.png" "typed absolute path"
  grep -qx 'locale: C' "$work/out" || fail "GTK changed the locale: $(grep '^locale:' "$work/out")"
}

# The dialog opens in the folder part of the initial path.
start_probe "$work/output/" && {
  type_text "named.png"
  press Return
  finish_probe
  expect_chosen "$work/output/named.png" "file name in the initial folder"
}

# It proposes the file-name part of the initial path.
start_probe "$work/output/proposed.png" && {
  press Return
  finish_probe
  expect_chosen "$work/output/proposed.png" "proposed file name"
}

# Escape cancels: the empty text.
start_probe "$work/output/" && {
  type_text "$work/output/cancelled.png"
  press Escape
  finish_probe
  expect_chosen "" "cancelled dialog"
}

# The filter admits ".png" in any case: the name entry completes, on Tab, only
# the names the filter lists. Each prefix with the name it completes to.
mkdir "$work/listed"
touch "$work/listed/OLD.PNG" "$work/listed/a.Png" "$work/listed/lower.png" "$work/listed/other.txt"
for completion in OL:OLD.PNG a.:a.Png lo:lower.png ot:ot; do
  prefix=${completion%%:*} expected=${completion#*:}
  start_probe "$work/listed/" && {
    type_text "$prefix"
    press Tab
    sleep 0.5
    press Return
    # A completed name is an existing file: the dialog asks before replacing it.
    if [[ $expected != "$prefix" ]]; then
      wait_for_confirmation "$dialog" && press Return
    fi
    finish_probe
    expect_chosen "$work/listed/$expected" "\"$prefix\" completed in a folder of .png names in several cases"
  }
done

# An existing file: the dialog asks first, and replacing is chosen only when confirmed.
touch "$work/output/existing.png"
start_probe "$work/output/" && {
  type_text "$work/output/existing.png"
  sleep 0.5
  press Return
  wait_for_confirmation "$dialog" || fail "no question before replacing an existing file"
  kill -0 "$probe_pid" 2>/dev/null || fail "the dialog returned without asking"
  press Return
  finish_probe
  expect_chosen "$work/output/existing.png" "confirmed replacement"
}

# Refusing the replacement leads back to the dialog, which can then be cancelled.
start_probe "$work/output/" && {
  type_text "$work/output/existing.png"
  sleep 0.5
  press Return
  wait_for_confirmation "$dialog" || fail "no question before replacing an existing file"
  press Escape
  sleep 0.5
  save_dialog_shown || fail "refusing closed the dialog"
  xdo windowfocus --sync "$dialog"
  press Escape
  finish_probe
  expect_chosen "" "refused replacement, then cancelled"
}

# Without a display GTK cannot start: a message and status 255.
env -u DISPLAY -u WAYLAND_DISPLAY timeout -s KILL 20 "$probe" "$work/output/" </dev/null >"$work/out" 2>"$work/err"
status=$?
[[ $status -eq 255 ]] || fail "without a display: status $status, expected 255"
grep -q 'cannot show the file dialog' "$work/err" || fail "without a display: message \"$(cat "$work/err")\""

[[ $failures -eq 0 ]] && echo "all dialog checks passed"
exit $((failures > 0))
