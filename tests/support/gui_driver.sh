# Helpers for end-to-end scripts that drive a real window under Xvfb with
# xdotool. Source it; every command it starts has a time limit.

# Prints the id of the visible window captioned exactly $1, waiting up to 20 s.
# A search that meets a window going away as it looks fails, so it is repeated.
wait_for_window() {
  timeout 20 bash -c '
    until id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) && [[ -n $id ]]; do
      sleep 0.1
    done
    echo "$id"' _ "$1"
}

# Prints the process id of the program that owns window $1.
window_pid() {
  timeout 10 xdotool getwindowpid "$1"
}

focus_window() {
  timeout 10 xdotool windowfocus --sync "$1"
}

# Holds Escape down in window $1 until its program ends, 20 s at most: a
# program busy while the key goes down and up again would not see it held.
hold_escape() {
  local pid
  pid=$(window_pid "$1")
  focus_window "$1"
  timeout 10 xdotool keydown Escape
  timeout 20 tail --pid="$pid" -f /dev/null || true
  timeout 10 xdotool keyup Escape
}

# Presses and releases Escape in window $1 at once.
tap_escape() {
  focus_window "$1"
  timeout 10 xdotool key Escape
}

# Asks window $1 to close, as a window manager's close button does, with the
# program $2 that sends the WM_DELETE_WINDOW client message.
request_close() {
  timeout 10 "$2" "$1"
}

# Waits up to 20 s until file $1 holds the line $2.
wait_for_line() {
  timeout 20 bash -c 'until grep -sqx -- "$2" "$1"; do sleep 0.05; done' _ "$1" "$2"
}
