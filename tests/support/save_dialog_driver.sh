# Helpers for end-to-end scripts that drive GTK's save dialog with xdotool under
# an X server of 1280x1024 or more. Source it; every X tool has a time limit.

# Quiets GTK without a session bus or an accessibility bus; a locale that exists
# everywhere and that GTK would otherwise take up.
export GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1 LC_ALL=C.UTF-8

xdo() { timeout -s KILL 20 xdotool "$@"; }

readonly SAVE_DIALOG_TITLE='^Save Pattern\.\.\.$'

# Waits for the visible dialog titled "Save Pattern...", focuses it and prints
# its id; fails when none appears within 20 s.
find_save_dialog() {
  local dialog
  dialog=$(xdo search --sync --onlyvisible --name "$SAVE_DIALOG_TITLE" | head -n 1)
  [[ -n "$dialog" ]] || return 1
  xdo windowfocus --sync "$dialog"
  echo "$dialog"
}

# As find_save_dialog, for a program that cannot tell when its dialog is ready:
# a mapped dialog may not take keys yet, so it is given a moment to settle.
wait_for_save_dialog() {
  find_save_dialog || return 1
  sleep 1
}

save_dialog_shown() { xdo search --onlyvisible --name "$SAVE_DIALOG_TITLE" >/dev/null; }

# The name entry completes what is typed; a pause lets it finish before the next key.
type_text() {
  xdo type --delay 20 "$1"
  sleep 0.5
}
press() { xdo key "$1"; }

# A window that GTK made transient for dialog $1: its question before replacing a file.
confirmation_window() {
  local window
  for window in $(xdo search --onlyvisible --name ''); do
    if timeout -s KILL 10 xprop -id "$window" WM_TRANSIENT_FOR 2>/dev/null | grep -qix ".*# $(printf '0x%x' "$1")"; then
      echo "$window"
      return
    fi
  done
}

# Runs the command given every tenth of a second until it succeeds, 20 s at most.
wait_until() {
  local deadline=$((SECONDS + 20))
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

confirmation_shown() { [[ -n "$(confirmation_window "$1")" ]]; }
confirmation_gone() { [[ -z "$(confirmation_window "$1")" ]]; }

# Waits up to 20 s for the question of dialog $1 and gives it the keys, which
# a question just shown may not have yet.
wait_for_confirmation() {
  local question
  wait_until confirmation_shown "$1" && question=$(confirmation_window "$1") && [[ -n $question ]] &&
    xdo windowfocus --sync "$question"
}
