#!/usr/bin/env bash
# zambrolix saving onto a full disk: the file can be created but not written.
# The failure is reported like a file that cannot be opened, and the file is
# removed, never confirmed.
source "$(dirname "$0")/zambrolix_session.sh"

program=$SCRATCH/full
program_size=$(stat -c %s "$BUILT_PROGRAM")
mount_tmpfs "$program" "size=$((program_size + 65536))"
install_program "$program"
# dd stops when the disk is full.
dd if=/dev/zero of="$program/filler" bs=4096 2>/dev/null || true
if printf 'x' 2>/dev/null >"$program/probe"; then fail "the disk is not full"; fi
rm -f "$program/probe"

before=$(today)
run_program "$program" 'x\ny\nq\n\n'
after=$(today)
expect_not_saved "$program" "$before" "$after" "No space left on device"
echo "full disk: ok"
