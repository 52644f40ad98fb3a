#!/usr/bin/env bash
# zambrolix saving where a local disk's careful steps are missing, as a new
# user meets it: on a FAT or an exFAT stick through FUSE (no hard links, no
# unnamed files, no modes or owners), in a drop box (a folder of mode 1733 of
# root's that the user nobody may write but not read, so not sync), and with
# /proc unmounted. Each save is confirmed, its file holds the sheet, and nothing
# else is left. $2 is the case: fat, exfat, drop-box or no-proc. Needs root.
source "$(dirname "$0")/zambrolix_session.sh"

CASE=$2
((EUID == 0)) || skip "mounting, unmounting /proc and taking nobody's part need root"
program=$SCRATCH/place
image=$SCRATCH/image
unmount_place() { umount "$program" 2>/dev/null || umount -l "$program" 2>/dev/null || true; }

case $CASE in
  fat | exfat)
    [[ -c /dev/fuse ]] || skip "there is no /dev/fuse"
    mkdir -p "$program"
    truncate -s 32M "$image"
    if [[ $CASE == fat ]]; then
      command -v fusefat mkfs.vfat >/dev/null || skip "fusefat or dosfstools is not installed"
      mkfs.vfat "$image" >/dev/null && fusefat -o rw+ "$image" "$program" >/dev/null 2>&1 ||
        skip "cannot mount a FAT image through FUSE"
    else
      command -v mount.exfat-fuse mkfs.exfat >/dev/null || skip "exfat-fuse or exfatprogs is not installed"
      mkfs.exfat "$image" >/dev/null && mount -t exfat-fuse -o loop "$image" "$program" 2>/dev/null ||
        skip "cannot mount an exFAT image through FUSE"
    fi
    trap 'unmount_place; remove_scratch' EXIT
    mountpoint -q "$program" || skip "the image did not get mounted"
    ;;
  drop-box)
    command -v setpriv >/dev/null || skip "setpriv is not installed"
    chmod 0711 "$SCRATCH"
    mkdir -m 1733 "$program"
    LAUNCHER=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    ;;
  no-proc)
    command -v unshare >/dev/null || skip "unshare is not installed"
    unshare -m sh -c 'umount -l /proc' 2>/dev/null || skip "cannot unmount /proc in a mount namespace of its own"
    # shellcheck disable=SC2016 # expanded by the shell that unshare starts
    LAUNCHER=(unshare -m sh -c 'umount -l /proc && exec "$0" "$@"')
    skip_when_sanitized "$BUILT_PROGRAM" "whose runtime reads its options and the threads it stops from /proc"
    ;;
  *) fail "unknown case" ;;
esac
install_program "$program"
chmod 0755 "$program/zambrolix" 2>/dev/null || true
if [[ $CASE == drop-box ]]; then
  "${LAUNCHER[@]}" test -x "$program/zambrolix" || skip "the user nobody cannot reach the scratch folder"
fi

before=$(today)
run_program "$program" 'x\ny\nx\ny\nq\n\n'
after=$(today)
names=()
while IFS= read -r name; do names+=("$name"); done < <(confirmed_names)
((${#names[@]} == 2)) || fail "${#names[@]} saves confirmed, expected 2; standard error: $(cat "$SCRATCH/err")"
for sheet in 1 2; do
  name=${names[sheet - 1]}
  pirate_file_base "$sheet" "$name" "$before" "$after" >/dev/null
  expect_pirate_file "$program/$name" "$sheet"
done
[[ ! -s $SCRATCH/err ]] || fail "standard error was: $(cat "$SCRATCH/err")"
left=$(find "$program" -mindepth 1 ! -name zambrolix ! -name '*.txt')
[[ -z $left ]] || fail "left beside the pirate files: $left"
(($(find "$program" -name '*.txt' | wc -l) == 2)) || fail "not 2 pirate files in the program's folder"
echo "$CASE: both pirates saved, nothing else left"
