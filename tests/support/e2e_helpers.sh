# Sourced by the end-to-end scripts of both programs: how a script fails or is
# skipped, and its scratch folder, in which it may mount a small tmpfs for a
# full disk or a read-only folder. Both are removed when the script ends.

# The exit status that CTest reports as skipped (SKIP_RETURN_CODE).
readonly SKIPPED=77
# What the script is checking, named in a failure or a skip.
CASE=""

fail() {
  echo "FAIL${CASE:+ ($CASE)}: $*" >&2
  exit 1
}

skip() {
  echo "SKIPPED${CASE:+ ($CASE)}: $*"
  exit "$SKIPPED"
}

# Skips the script when the program $1 is built with AddressSanitizer, for
# the reason $2; by default that it reserves terabytes of address space at
# start, so that under a limit on the address space it cannot even start.
# (Read from the file itself: a pipe from ldd into grep -q fails under
# pipefail when grep stops reading early.)
skip_when_sanitized() {
  ! grep -qa __asan_init "$1" ||
    skip "the program is built with AddressSanitizer, ${2:-which needs more address space than the limit leaves}"
}

SCRATCH=$(mktemp -d)
TMPFS_MOUNTS=()

# Mounts a tmpfs of the given options on the folder $1; skips the script when it cannot.
mount_tmpfs() {
  ((EUID == 0)) || skip "mounting a tmpfs needs root"
  mkdir -p "$1"
  mount -t tmpfs -o "$2" tmpfs "$1" 2>/dev/null || skip "cannot mount a tmpfs here"
  TMPFS_MOUNTS+=("$1")
}

# Unmounts every tmpfs, lazily when it is still busy, then removes the scratch folder.
remove_scratch() {
  local mount
  for mount in ${TMPFS_MOUNTS[@]+"${TMPFS_MOUNTS[@]}"}; do umount "$mount" 2>/dev/null || umount -l "$mount"; done
  rm -rf "$SCRATCH"
}
trap remove_scratch EXIT

# Drops from the program's standard error what AddressSanitizer says where a
# test makes the program's own name unreadable: the program itself said
# nothing of it.
drop_sanitizer_warnings() { sed -i '/^==[0-9]*==WARNING: reading executable name failed/d' "$SCRATCH/err"; }
