#!/usr/bin/env bash
# End to end: atomweave in a real window under an X server of 1280x1024 (the
# save dialog is larger than 1024x768), ended by Escape held down or by a close
# request, and its picture saved through the real GTK dialog. The mount cases
# need root and report 77 (skipped) without it; huge-map and the memory
# limits refused before the window need no X server.
# Usage: atomweave_test.sh ATOMWEAVE CLOSE-REQUEST-SENDER PNG-FACTS WINDOW-FACTS PING-SENDER CASE
set -uo pipefail
program=$1
closer=$2
facts=$3
window_facts=$4
pinger=$5
support=$(dirname "$0")/../../support
source "$support/e2e_helpers.sh"
source "$support/gui_driver.sh"
source "$support/save_dialog_driver.sh"
CASE=$6

pictures=$SCRATCH/pictures
mkdir "$pictures"

# Starts atomweave with the arguments given and waits for its window; sets pid
# and window. The command in the array limited, if any, runs it.
limited=()
start() {
  timeout -s KILL 60 ${limited[@]+"${limited[@]}"} "$program" "$@" </dev/null >"$SCRATCH/out" 2>"$SCRATCH/err" &
  pid=$!
  window=$(wait_for_window atomweave) || fail "no window appeared: $(cat "$SCRATCH/err")"
}

# Starts atomweave with the arguments given as start does, but without a
# display: a run refused before its window ends with its own message, any
# other with a failure to open one. Sets pid.
start_without_display() {
  env -u DISPLAY -u WAYLAND_DISPLAY timeout -s KILL 30 ${limited[@]+"${limited[@]}"} "$program" "$@" </dev/null \
    >"$SCRATCH/out" 2>"$SCRATCH/err" &
  pid=$!
}

# Waits for atomweave to end and checks its exit status, $1.
expect_end() {
  local status=0
  wait "$pid" || status=$?
  ((status == $1)) || fail "exit status $status, expected $1; standard error: $(cat "$SCRATCH/err")"
}

expect_quiet() {
  [[ ! -s $SCRATCH/err ]] || fail "standard error: $(cat "$SCRATCH/err")"
}

expect_message() {
  grep -qF -- "$1" "$SCRATCH/err" || fail "standard error does not name $1: $(cat "$SCRATCH/err")"
}

# Fails unless atomweave ended with exit status 255 before it asked for a
# window, with a message that names every text given.
expect_refused_before_window() {
  local text
  expect_end 255
  for text; do expect_message "$text"; done
  grep -q window "$SCRATCH/err" && fail "a window was asked for: $(cat "$SCRATCH/err")"
}

# Ends the frame loop with a close request and waits for the save dialog; sets dialog.
close_for_dialog() {
  request_close "$window" "$closer"
  dialog=$(wait_for_save_dialog) || fail "no save dialog appeared: $(cat "$SCRATCH/err")"
}

# Chooses path $1 in the save dialog.
choose() {
  type_text "$1"
  press Return
}

# Fails unless the facts of picture $1 hold every line given after it.
expect_picture() {
  local picture=$1 line
  shift
  "$facts" "$picture" >"$SCRATCH/facts" || fail "$picture: $(cat "$SCRATCH/facts")"
  for line in "$@"; do
    grep -qx -- "$line" "$SCRATCH/facts" || fail "$picture: no line '$line' in: $(tr '\n' ';' <"$SCRATCH/facts")"
  done
}

# Fails unless folder $1 holds exactly the names given after it.
expect_folder() {
  local folder=$1 listing
  shift
  listing=$(ls -A "$folder" | tr '\n' ' ')
  [[ $listing == "${*:+$* }" ]] || fail "$folder holds '$listing', expected '$*'"
}

# Whether window $1 shows what holds every line given after it.
window_shows() {
  local shown line
  shown=$(timeout -s KILL 10 "$window_facts" "$1") || return 1
  shift
  for line in "$@"; do grep -qx -- "$line" <<<"$shown" || return 1; done
}

# Waits up to 10 s until window $1 shows what holds every line given after it.
wait_for_view() {
  local deadline=$((SECONDS + 10))
  until window_shows "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# The grid of 50 x 50 one-pixel discs of options $1 in a window resized to $2 x
# $3 pixels and moved to the screen's top-left corner, as a window manager
# does that fits a window to the screen: the window shows all 50 columns and
# rows of discs, and the picture saved is the one an unchanged window saves.
expect_whole_picture_when_resized() {
  local options view_problem=""
  read -ra options <<<"$1"
  start "${options[@]}" SAVE
  close_for_dialog
  choose "$pictures/unchanged.png"
  expect_end 0
  expect_picture "$pictures/unchanged.png" "opaque: yes"
  grep -qx 'white: 0' "$SCRATCH/facts" && fail "the unchanged window's picture has no white disc"

  start "${options[@]}" SAVE
  xdo windowsize --sync "$window" "$2" "$3"
  xdo windowmove --sync "$window" 0 0
  wait_for_view "$window" "size: $2 x $3" "lit column runs: 50" "lit row runs: 50" ||
    view_problem="the window resized to $2 x $3 does not show the whole grid: $("$window_facts" "$window" | tr '\n' ';')"
  close_for_dialog
  choose "$pictures/resized.png"
  expect_end 0
  expect_quiet
  cmp -s "$pictures/unchanged.png" "$pictures/resized.png" ||
    fail "the picture of the window resized to $2 x $3 differs from the unchanged window's:" \
      "$("$facts" "$pictures/resized.png" | tr '\n' ';') against $("$facts" "$pictures/unchanged.png" | tr '\n' ';')"
  [[ -z $view_problem ]] || fail "$view_problem"
}

# Fails unless window $1 answers a window manager's ping within a second.
expect_ping_answered() {
  local answer
  answer=$(timeout -s KILL 10 "$pinger" "$1" 1000) || fail "the window answered no ping: $answer"
}

# Starts openbox on this X server and waits until it manages windows; it is
# stopped when the script ends.
start_window_manager() {
  command -v openbox >/dev/null || skip "openbox is not installed"
  openbox >"$SCRATCH/openbox.log" 2>&1 &
  window_manager=$!
  trap 'kill "$window_manager" 2>/dev/null; remove_scratch' EXIT
  wait_until window_manager_running || fail "openbox did not start: $(cat "$SCRATCH/openbox.log")"
}

window_manager_running() { timeout -s KILL 10 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# Whether the window manager has framed window $1.
framed() { timeout -s KILL 10 xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; }

# Prints where window $1's client area lies on the screen, as "x y".
client_position() {
  timeout -s KILL 10 xwininfo -id "$1" |
    awk '/Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF } END { print x, y }'
}

# The 12 bytes that end every PNG file: the empty IEND chunk.
readonly IEND_CHUNK=0000000049454e44ae426082

case "$CASE" in
  escape)
    start
    hold_escape "$window"
    expect_end 0
    expect_quiet
    ;;
  close)
    start
    request_close "$window" "$closer"
    expect_end 0
    expect_quiet
    ;;
  grid)
    # Discs of radius 1 on the starting grid, 10 pixels apart: one white pixel each.
    start RUNS:-1 RADIUS:1 OUTW:500 OUTH:500 SAVE
    close_for_dialog
    choose "$pictures/grid.png"
    expect_end 0
    expect_quiet
    expect_picture "$pictures/grid.png" "size: 500 x 500" "white: 2500" "white at multiples of 10: 2500" \
      "black: 247500" "opaque: yes"
    ;;
  same-picture)
    # With RUNS above 0 every frame shows the same picture, however many ran.
    start RUNS:100 SAVE
    close_for_dialog
    choose "$pictures/first.png"
    expect_end 0
    start RUNS:100 SAVE
    sleep 2
    close_for_dialog
    choose "$pictures/second.png"
    expect_end 0
    expect_quiet
    cmp -s "$pictures/first.png" "$pictures/second.png" || fail "the two pictures differ"
    expect_picture "$pictures/first.png" "size: 512 x 512" "colour type: 6" "bit depth: 8" "interlace: 0" \
      "zlib level flags: 1" "opaque: yes"
    grep -qx 'black: 262144' "$SCRATCH/facts" && fail "the picture is black"
    ;;
  escape-save)
    # Escape held down long enough to repeat: the dialog must not take the repeats for a cancel.
    start RUNS:-1 RADIUS:1 OUTW:500 OUTH:500 SAVE
    focus_window "$window"
    xdo keydown Escape
    sleep 1
    # A window manager would give a dialog shown meanwhile the focus, and with it the repeats.
    if save_dialog_shown; then wait_for_save_dialog >/dev/null; fi
    xdo keyup Escape
    dialog=$(wait_for_save_dialog) || fail "no save dialog appeared after Escape was held: $(cat "$SCRATCH/err")"
    choose "$pictures/held.png"
    expect_end 0
    expect_quiet
    expect_picture "$pictures/held.png" "white at multiples of 10: 2500"
    ;;
  dialog-alive)
    # While the dialog is open the picture window answers its window manager's
    # pings, and a close request on it changes nothing: the dialog decides, and
    # the picture saved is the one a plain save gives.
    start RUNS:100 SAVE
    close_for_dialog
    choose "$pictures/plain.png"
    expect_end 0
    start RUNS:100 SAVE
    close_for_dialog
    expect_ping_answered "$window"
    request_close "$window" "$closer"
    sleep 1
    kill -0 "$pid" 2>/dev/null || fail "the program ended on a close request during the dialog"
    save_dialog_shown || fail "the dialog went on a close request to the picture window"
    expect_ping_answered "$window"
    dialog=$(find_save_dialog) || fail "the dialog is gone"
    choose "$pictures/alive.png"
    expect_end 0
    expect_quiet
    cmp -s "$pictures/plain.png" "$pictures/alive.png" || fail "the picture saved differs from a plain save's"
    ;;
  centred)
    # The client area, not the frame a window manager puts around it, is centred on the 1280 x 1024 screen.
    start_window_manager
    start OUTW:512 OUTH:400
    wait_until framed "$window" || fail "openbox framed no window"
    read -r x y <<<"$(client_position "$window")"
    ((x >= 383 && x <= 385 && y >= 311 && y <= 313)) || fail "the client area is at $x,$y, not at 384,312"
    request_close "$window" "$closer"
    expect_end 0
    expect_quiet
    ;;
  output-file)
    # With a regular file named output beside the program the dialog opens on
    # the program's folder, where a name typed alone is saved.
    mkdir "$SCRATCH/program"
    cp "$program" "$SCRATCH/program/"
    program=$SCRATCH/program/$(basename "$program")
    echo "not a folder" >"$SCRATCH/program/output"
    start RUNS:-1 SAVE
    close_for_dialog
    choose picture.png
    expect_end 0
    expect_quiet
    expect_picture "$SCRATCH/program/picture.png" "size: 512 x 512" "opaque: yes"
    ;;
  huge-picture)
    # Read back and encoded without a second copy of its 256 MiB in memory, the
    # picture of so large a window fits in an address space that two would not:
    # it saves at a peak of about 1220 MiB.
    skip_when_sanitized "$program"
    limited=(prlimit --as=$((1400 << 20)))
    start OUTW:8192 OUTH:8192 RUNS:-1 SAVE
    close_for_dialog
    choose "$pictures/huge.png"
    expect_end 0
    expect_quiet
    expect_picture "$pictures/huge.png" "size: 8192 x 8192" "colour type: 6" "opaque: yes"
    grep -qx "black: $((8192 * 8192))" "$SCRATCH/facts" && fail "the picture is black"
    ;;
  address-space)
    # One heap for every thread: the defaults run, and draw, in 600 MiB of address space.
    skip_when_sanitized "$program"
    limited=(prlimit --as=$((600 << 20)))
    start
    sleep 2
    request_close "$window" "$closer"
    expect_end 0
    expect_quiet
    ;;
  cancel)
    start SAVE
    close_for_dialog
    type_text "$pictures/cancelled.png"
    press Escape
    expect_end 0
    expect_quiet
    expect_folder "$pictures"
    ;;
  replace)
    head -c 1000000 /dev/urandom >"$pictures/existing.png"
    cp "$pictures/existing.png" "$SCRATCH/old"
    start OUTW:320 OUTH:200 RUNS:10 SAVE
    close_for_dialog
    type_text "$pictures/existing.png"
    sleep 0.5
    press Return
    wait_for_confirmation "$dialog" || fail "no question before replacing an existing file"
    cmp -s "$pictures/existing.png" "$SCRATCH/old" || fail "the file changed before the replacement was confirmed"
    press Return
    expect_end 0
    expect_quiet
    expect_picture "$pictures/existing.png" "size: 320 x 200" "colour type: 6"
    [[ $(tail -c 12 "$pictures/existing.png" | od -An -tx1 | tr -d ' \n') == "$IEND_CHUNK" ]] ||
      fail "the replaced file does not end with the picture's IEND chunk"
    expect_folder "$pictures" existing.png
    ;;
  read-only)
    folder=$SCRATCH/read-only
    mount_tmpfs "$folder" ro
    start RUNS:-1 SAVE
    close_for_dialog
    choose "$folder/picture.png"
    expect_end 255
    expect_message "$folder/picture.png"
    expect_folder "$folder"
    ;;
  full-disk)
    folder=$SCRATCH/full
    mount_tmpfs "$folder" size=64k
    # dd stops when the disk is full.
    dd if=/dev/zero of="$folder/filler" bs=4096 2>/dev/null
    start RUNS:-1 SAVE
    close_for_dialog
    choose "$folder/picture.png"
    expect_end 255
    expect_message "$folder/picture.png"
    expect_folder "$folder" filler
    ;;
  file-size-limit)
    # The picture's write fails under the limit instead of the limit's signal
    # ending the program: a new file, one replaced by a rename and one written
    # over in place (it has a second link), each smaller than the picture.
    limited=(prlimit --fsize=10000)
    head -c 5000 /dev/urandom >"$SCRATCH/old"
    for kind in new replaced linked; do
      CASE="file-size-limit, $kind file"
      rm -f "$pictures"/* "$SCRATCH/link"
      [[ $kind == new ]] || cp "$SCRATCH/old" "$pictures/picture.png"
      [[ $kind != linked ]] || ln "$pictures/picture.png" "$SCRATCH/link"
      start RUNS:10 SAVE
      close_for_dialog
      type_text "$pictures/picture.png"
      press Return
      if [[ $kind != new ]]; then
        wait_for_confirmation "$dialog" || fail "no question before replacing an existing file"
        press Return
      fi
      expect_end 255
      expect_message "$pictures/picture.png"
      expect_message "File too large"
      if [[ $kind == new ]]; then
        expect_folder "$pictures"
      else
        expect_folder "$pictures" picture.png
        cmp -s "$pictures/picture.png" "$SCRATCH/old" || fail "the old file changed"
      fi
    done
    ;;
  closed-descriptors)
    # Started without standard input and error, the program holds both with
    # /dev/null, so that its X connection cannot take them and an error
    # message cannot go into it; such a message is lost as before.
    timeout -s KILL 60 "$program" RUNS:-1 <&- >"$SCRATCH/out" 2>&- &
    pid=$!
    window=$(wait_for_window atomweave) || fail "no window appeared"
    running=$(window_pid "$window")
    for descriptor in 0 2; do
      held=$(readlink "/proc/$running/fd/$descriptor")
      [[ $held == /dev/null ]] || fail "descriptor $descriptor is $held"
    done
    request_close "$window" "$closer"
    expect_end 0
    timeout -s KILL 30 "$program" RADIUS:100000 <&- >"$SCRATCH/out" 2>&- &
    pid=$!
    expect_end 255
    ;;
  resized)
    expect_whole_picture_when_resized "RUNS:-1 RADIUS:1 OUTW:500 OUTH:500" 200 200
    ;;
  fitted)
    # A window larger than the 1280 x 1024 screen, fitted to it.
    expect_whole_picture_when_resized "RUNS:-1 RADIUS:1 OUTW:2048 OUTH:2048" 1280 1024
    ;;
  large-radius)
    # A disc larger than the largest texture: refused once the window is open.
    timeout -s KILL 30 "$program" RADIUS:100000 </dev/null >"$SCRATCH/out" 2>"$SCRATCH/err" &
    pid=$!
    expect_end 255
    expect_message "RADIUS:100000"
    ;;
  huge-map)
    # Refused before any window opens: without a display, opening one would fail with its own message.
    start_without_display RESX:100000 RESY:100000
    expect_refused_before_window "RESX:100000" "RESY:100000"
    ;;
  memory-limit)
    # A map within 32 bits but beyond the address space the process may still
    # take: refused before any window opens, naming the memory it may have.
    skip_when_sanitized "$program"
    limited=(prlimit --as=$((512 << 20)))
    start_without_display RESX:2000 RESY:2000
    expect_refused_before_window "RESX:2000 x RESY:2000 atoms needs 896000000 bytes" \
      "bytes of memory this process can still have"
    ;;
  data-limit | small-address-space)
    # Limits that leave room for the map's arrays but not for the renderer
    # besides them: refused before any window opens, naming the limit and what
    # the map and its drawing need.
    skip_when_sanitized "$program"
    if [[ $CASE == data-limit ]]; then
      limited=(prlimit --data=$((400 << 20)))
      start_without_display RESX:1000 RESY:1000
      expect_refused_before_window "its data limit (RLIMIT_DATA) of $((400 << 20)) bytes" \
        "RESX:1000 x RESY:1000 atoms needs 224000000 bytes and its drawing at OUTW:512 x OUTH:512 pixels"
    else
      limited=(prlimit --as=$((300 << 20)))
      start_without_display
      expect_refused_before_window "its address-space limit (RLIMIT_AS) of $((300 << 20)) bytes" \
        "RESX:50 x RESY:50 atoms needs 560000 bytes and its drawing at OUTW:512 x OUTH:512 pixels"
    fi
    ;;
  *)
    echo "unknown case $CASE" >&2
    exit 2
    ;;
esac
echo "case $CASE: ok"
