#!/usr/bin/env bash
# zambrolix on a standard input that is no end of input: a folder, which cannot
# be read, ends it naming the reason; a pipe left non-blocking, as an earlier
# program may leave a terminal, is waited on until the answers come.
source "$(dirname "$0")/zambrolix_session.sh"

program=$SCRATCH/program
install_program "$program"

CASE="a folder as input"
set +e
(cd "$SCRATCH" && timeout "$RUN_SECONDS" "$program/zambrolix" <"$program" >"$SCRATCH/out" 2>"$SCRATCH/err")
STATUS=$?
set -e
mask_sheets
expect_run "${MENU%$'\n'}" 255 $'Error reading from standard input: Is a directory\n'

CASE="a non-blocking pipe"
LAUNCHER=(python3 -c 'import os, sys; os.set_blocking(0, False); os.execv(sys.argv[1], sys.argv[1:])')
run_program_fed "$program" bash -c 'sleep 0.5; printf "x\n"; sleep 0.5; printf "n\nq\n\n"'
expect_run "$MENU$SHEET_AND_SAVE_QUESTION$MENU$ENDING" 0 ""
echo "awkward input: ok"
