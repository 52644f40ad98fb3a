#!/usr/bin/env bash
# Every name a save gives a file, by a rename or a link, is followed by a sync
# of the file's folder before anything else is named, so that the new name
# survives a crash; one sync a name, and none after a name that was taken, so
# that a taken name costs its one call. The unit tests that save are run under
# strace, which shows the folder a descriptor stands for. Arguments: each test
# program, then its gtest filter.
set -euo pipefail
source "$(dirname "$0")/../../support/e2e_helpers.sh"

command -v strace >/dev/null || skip "strace is not installed"
strace -o /dev/null true 2>/dev/null || skip "strace cannot trace here"

while (($#)); do
  program=$1 filter=$2
  shift 2
  CASE=$filter
  log=$SCRATCH/trace
  strace -f -y -qq -e trace=rename,renameat2,link,linkat,fsync -o "$log" \
    "$program" --gtest_filter="$filter" >/dev/null || fail "the tests failed under strace"
  awk '
    # The folder of the last path in quotes, joined to the folder named just
    # before it when it is relative (AT_FDCWD</folder>).
    function folder_of_target(line,    parts, count, target, base) {
      count = split(line, parts, "\"")
      target = parts[count - 1]
      if (substr(target, 1, 1) != "/" && match(parts[count - 2], /<[^>]*>/)) {
        target = substr(parts[count - 2], RSTART + 1, RLENGTH - 2) "/" target
      }
      sub(/\/[^\/]*$/, "", target)
      return target
    }
    # A call that another thread cut in two is joined again.
    / <unfinished \.\.\.>$/ { sub(/ <unfinished \.\.\.>$/, ""); held[$1] = $0; next }
    /^[0-9]+ +<\.\.\. [a-z0-9_]+ resumed>/ && ($1 in held) {
      rest = $0
      sub(/^[0-9]+ +<\.\.\. [a-z0-9_]+ resumed>/, "", rest)
      $0 = held[$1] rest
      delete held[$1]
    }
    # Names given to a temporary file, hidden or unnamed; the tests make links of their own.
    $2 ~ /^(rename|renameat2|link|linkat)\(/ && /(\.saving-|\/proc\/self\/fd\/)/ {
      delete taken[$1]
      if (/ = -1 EEXIST/) { taken[$1] = 1; next }
    }
    $2 ~ /^(rename|renameat2|link|linkat)\(/ && /(\.saving-|\/proc\/self\/fd\/)/ && / = 0$/ {
      if ($1 in pending) { print "named again before " pending[$1] " was synced: " $0; bad = 1 }
      pending[$1] = folder_of_target($0)
      delete synced[$1]
      named++
    }
    $2 ~ /^fsync\(/ && / = 0$/ && match($0, /<[^>]*>/) {
      path = substr($0, RSTART + 1, RLENGTH - 2)
      if ($1 in taken) { print "synced after a taken name: " $0; bad = 1 }
      if (($1 in pending) && pending[$1] == path) {
        delete pending[$1]
        synced[$1] = path
      } else if (($1 in synced) && synced[$1] == path) {
        print "synced the folder twice for one name: " $0; bad = 1
      }
    }
    END {
      for (pid in pending) { print "never synced: " pending[pid]; bad = 1 }
      if (!named) { print "nothing was named"; bad = 1 }
      exit bad
    }
  ' "$log" || fail "a folder was not synced once after a name was given (see above)"
  echo "$filter: every name given was followed by one sync of its folder"
done
