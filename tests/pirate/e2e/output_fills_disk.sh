#!/usr/bin/env bash
# zambrolix writing its standard output to a file on a disk that fills up in
# the middle of the dialogue: the reason on standard error, exit status 255,
# and a pirate saved only when its save question and the spacer after the
# answer were written in full.
source "$(dirname "$0")/zambrolix_session.sh"

readonly SAVES=200
readonly ANSWERED_SAVE_QUESTION=$'(y) Yeah!\n:> \n'

program=$SCRATCH/program
install_program "$program"
mkdir -p "$SCRATCH/elsewhere"
cd "$SCRATCH/elsewhere"

# How often the text $2 occurs in the file $1.
occurrences() {
  local text
  text=$(cat "$1"; printf x)
  text=${text%x}
  local rest=${text//"$2"/}
  echo $(((${#text} - ${#rest}) / ${#2}))
}

all_saved=0
for size in 4k 16k 64k; do
  CASE="output disk of $size"
  disk=$SCRATCH/disk-$size
  mount_tmpfs "$disk" "size=$size"
  rm -f "$program"/*.txt
  set +e
  printf "$(printf 'x\\ny\\n%.0s' $(seq "$SAVES"))"'q\n\n' | timeout 20 "$program/zambrolix" >"$disk/out" 2>"$SCRATCH/err"
  STATUS=$?
  set -e
  expect_write_error "No space left on device"
  saved=$(find "$program" -name '*.txt' | wc -l)
  answered=$(occurrences "$disk/out" "$ANSWERED_SAVE_QUESTION")
  ((saved == answered)) || fail "$saved pirates saved, but $answered save questions and their spacers shown"
  all_saved=$((all_saved + saved))
done
((all_saved > 0)) || fail "no disk held a whole save question"
echo "output fills disk: ok"
