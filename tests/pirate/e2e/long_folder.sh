#!/usr/bin/env bash
# zambrolix in a folder whose path is longer than the 4,096 bytes chdir takes:
# it still saves into that folder, not into the caller's. And when the folder
# truly cannot be entered (here: no name of it is known, as the program is told
# a false path and the system's own link to it is too long to read), the
# reason goes to standard error and every save fails, leaving no file anywhere.
source "$(dirname "$0")/zambrolix_session.sh"

# 25 components of 205 bytes each, under 255 as a name must be; the caller
# starts the program from halfway down, each half well under 4,096 bytes.
component() { printf 'd%03d_%0200d' "$1" 0; }
halfway=$SCRATCH/long
rest=.
for i in {1..12}; do halfway+=/$(component "$i"); done
for i in {13..25}; do rest+=/$(component "$i"); done
mkdir -p "$halfway"
cp "$BUILT_PROGRAM" "$SCRATCH/zambrolix"
(cd "$halfway" && mkdir -p "$rest" && mv "$SCRATCH/zambrolix" "$rest/")
CALLER_FOLDER=$halfway
deep=$halfway/${rest#./}
((${#deep} > 4096)) || fail "the folder's path is only ${#deep} bytes long"

CASE="a long path"
before=$(today)
run_program "$rest" 'x\ny\nq\n\n'
after=$(today)
drop_sanitizer_warnings
name=$(confirmed_names)
[[ $name == "$(pirate_file_base 1 "$name" "$before" "$after").txt" ]] || fail "saved to $name"
expect_run "$MENU$SHEET_AND_SAVE_QUESTION\"$name\" gespeichert"$'\n'"$MENU$ENDING" 0 ""
(cd "$halfway" && expect_pirate_file "$rest/$name" 1)
(($(find "$SCRATCH" -name '*.txt' | wc -l) == 1)) || fail "pirate files elsewhere: $(find "$SCRATCH" -name '*.txt')"
(cd "$halfway" && rm "$rest/$name")

CASE="a folder that cannot be entered"
LAUNCHER=(python3 -c 'import os, sys; os.execv(sys.argv[1], ["/nonexistent/zambrolix"])')
before=$(today)
run_program "$rest" 'x\ny\nq\n\n'
after=$(today)
drop_sanitizer_warnings
[[ $(head -n 1 "$SCRATCH/err") == "cannot change to the program's folder /nonexistent: No such file or directory" ]] ||
  fail "standard error was: $(head -c 300 "$SCRATCH/err")"
name=$(sed -n '/^Konnte keine Datei schreiben! Schade!$/{n;p;}' "$SCRATCH/out")
[[ $name == "$(pirate_file_base 1 "$name" "$before" "$after").txt" ]] || fail "the message names '$name'"
# Standard error is not compared whole: a failed save may add its reason there.
printf '%s<end>\n' "$MENU$SHEET_AND_SAVE_QUESTION$NOT_WRITTEN$name"$'\n\n'"$MENU$ENDING" >"$SCRATCH/expected"
cmp -s "$SCRATCH/expected" "$SCRATCH/masked" || fail "output differs: $(diff "$SCRATCH/expected" "$SCRATCH/masked" | head -20)"
((STATUS == 0)) || fail "exit status $STATUS"
[[ -z $(find "$SCRATCH" -name '*.txt') ]] || fail "a pirate file was written: $(find "$SCRATCH" -name '*.txt')"
echo "long folder: ok"
