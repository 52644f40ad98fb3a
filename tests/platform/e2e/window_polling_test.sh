#!/usr/bin/env bash
# End to end under Xvfb: what IsKeyDown, ConsumeCloseRequest and the signals
# do to a frame loop in a real window.
# Usage: window_polling_test.sh PROBE CLOSE-REQUEST-SENDER CASE
set -euo pipefail
probe=$1
closer=$2
case=$3
source "$(dirname "$0")/../../support/gui_driver.sh"

output=$(mktemp)
trap 'rm -f "$output"' EXIT

close_window() { request_close "$1" "$closer"; }
tap_escape_while_busy() { wait_for_line "$output" busy && tap_escape "$1"; }
interrupt() { kill -INT "$(window_pid "$1")"; }
terminate() { kill -TERM "$(window_pid "$1")"; }

# Per case: the probe's mode, what is done to its window, the exit status and
# the last line expected of the probe.
case "$case" in
  escape) mode=escape action=hold_escape status=0 line="escape held" ;;
  close) mode=close action=close_window status=0 line="close requested" ;;
  busy-escape) mode=busy-escape action=tap_escape_while_busy status=0 line="escape not seen" ;;
  sigint) mode=run action=interrupt status=130 line=ready ;;
  sigterm) mode=run action=terminate status=143 line=ready ;;
  *) echo "unknown case $case" >&2; exit 2 ;;
esac

# Job control, so the probe keeps SIGINT as a program started from a terminal does.
set -m
timeout -s KILL 60 "$probe" "$mode" >"$output" &
probe_job=$!
window=$(wait_for_window "$(basename "$probe")")
wait_for_line "$output" ready
"$action" "$window"
actual=0
wait "$probe_job" || actual=$?

last=$(tail -n 1 "$output")
if [[ $actual -ne $status || "$last" != "$line" ]]; then
  echo "case $case: status $actual, last line '$last'; expected status $status, last line '$line'" >&2
  exit 1
fi
echo "case $case: status $actual, last line '$last'"
