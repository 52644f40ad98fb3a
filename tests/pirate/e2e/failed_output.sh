#!/usr/bin/env bash
# zambrolix when its standard output fails from the start (a full disk) and
# when its reader goes away while SIGPIPE is ignored: the reason on standard
# error, exit status 255, and no pirates saved that nobody sees.
source "$(dirname "$0")/zambrolix_session.sh"

program=$SCRATCH/program
install_program "$program"
mkdir -p "$SCRATCH/elsewhere"
cd "$SCRATCH/elsewhere"

saved_files() { find "$program" -name '*.txt' | wc -l; }

CASE="full disk"
set +e
printf 'x\ny\nq\n\n' | timeout 20 "$program/zambrolix" >/dev/full 2>"$SCRATCH/err"
STATUS=$?
set -e
expect_write_error "No space left on device"
(($(saved_files) == 0)) || fail "a pirate was saved"

# Every answer saves a pirate until the first write after the reader has gone.
CASE="reader gone"
set +e
(
  trap '' PIPE
  yes y 2>/dev/null | timeout 20 "$program/zambrolix" 2>"$SCRATCH/err" | head -c 10 >/dev/null
  exit "${PIPESTATUS[1]}"
)
STATUS=$?
set -e
expect_write_error "Broken pipe"
# Only what fitted into the pipe before the reader went was written: a pipe
# holds 64 KiB, and every save comes after a welcome line and menu.
readonly MOST_SAVES=$((65536 / ${#MENU}))
(($(saved_files) <= MOST_SAVES)) || fail "$(saved_files) pirates saved, at most $MOST_SAVES expected"
echo "failed output: ok"
