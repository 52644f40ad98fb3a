# Small tmpfs mounts for end-to-end scripts that need a full disk or a read-only
# folder. Source it; the script defines skip (which ends it with status 77) and
# calls unmount_tmpfs on exit.

TMPFS_MOUNTS=()

# Mounts a tmpfs of the given options on the folder $1; skips the script when it cannot.
mount_tmpfs() {
  ((EUID == 0)) || skip "mounting a tmpfs needs root"
  mkdir -p "$1"
  mount -t tmpfs -o "$2" tmpfs "$1" 2>/dev/null || skip "cannot mount a tmpfs here"
  TMPFS_MOUNTS+=("$1")
}

# Unmounts every tmpfs mounted so far, lazily when it is still busy.
unmount_tmpfs() {
  local mount
  for mount in ${TMPFS_MOUNTS[@]+"${TMPFS_MOUNTS[@]}"}; do umount "$mount" 2>/dev/null || umount -l "$mount"; done
}
