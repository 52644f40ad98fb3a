#!/usr/bin/env bash
# zambrolix saving under a file-size limit smaller than a pirate file: the
# write fails instead of the limit's signal ending the program, and the failure
# is reported as for a full disk, leaving no pirate file.
source "$(dirname "$0")/zambrolix_session.sh"

command -v prlimit >/dev/null || skip "prlimit is not installed"

program=$SCRATCH/program
install_program "$program"
LAUNCHER=(prlimit --fsize=100)

before=$(today)
run_program "$program" 'x\ny\nq\n\n'
after=$(today)
expect_not_saved "$program" "$before" "$after" "File too large"
echo "file size limit: ok"
