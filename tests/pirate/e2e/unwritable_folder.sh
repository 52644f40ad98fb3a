#!/usr/bin/env bash
# zambrolix saving into a folder where no file can be created: the message, no
# confirmation, and the menu goes on. As root, permissions stop nothing, so the
# folder is a read-only mount.
source "$(dirname "$0")/zambrolix_session.sh"

program=$SCRATCH/read-only
mount_tmpfs "$program" size=64m
install_program "$program"
mount -o remount,ro "$program" || skip "cannot remount the tmpfs read-only"

before=$(today)
run_program "$program" 'x\ny\nq\n\n'
after=$(today)
expect_not_saved "$program" "$before" "$after" "Read-only file system"
echo "unwritable folder: ok"
