#!/usr/bin/env bash
# Saving from zambrolix through a pipe: which answers save, the file in the
# program's folder with its name and bytes, and saves of one name that must not
# replace each other.
source "$(dirname "$0")/zambrolix_session.sh"

readonly SAVE_ROUND=$MENU$SHEET_AND_SAVE_QUESTION

# Fails unless the last run saved exactly its sheets 1 to N, in order, to the
# files its confirmations name in the program's folder $1; N is $2.
expect_saved_sheets() {
  local folder=$1 count=$2 sheet=0 name
  while IFS= read -r name; do
    sheet=$((sheet + 1))
    expect_pirate_file "$folder/$name" "$sheet"
  done < <(confirmed_names)
  ((sheet == count)) || fail "$sheet confirmations, expected $count"
  (($(find "$folder" -name '*.txt' | wc -l) == count)) || fail "not $count pirate files in the program's folder"
}

# y in either case saves, into the program's folder, named after surname and date.
for answer in y Y; do
  CASE="save answer '$answer'"
  program=$SCRATCH/program-$answer
  install_program "$program"
  before=$(today)
  run_program "$program" 'x\n'"$answer"'\nq\n\n'
  after=$(today)
  name=$(confirmed_names)
  [[ $name == "$(pirate_file_base 1 "$name" "$before" "$after").txt" ]] || fail "saved to $name"
  expect_run "$SAVE_ROUND\"$name\" gespeichert"$'\n'"$MENU$ENDING" 0 ""
  expect_saved_sheets "$program" 1
  [[ -z $(find "$SCRATCH/elsewhere" -name '*.txt') ]] || fail "a pirate file was written to the current directory of the start"
done

# Any other answer saves nothing and goes back to the menu.
program=$SCRATCH/program-other
install_program "$program"
for answer in yy " y" "y " n yes ""; do
  CASE="save answer '$answer'"
  run_program "$program" 'x\n'"$answer"'\nq\n\n'
  expect_run "$SAVE_ROUND$MENU$ENDING" 0 ""
  [[ -z $(find "$program" -name '*.txt') ]] || fail "a file was saved"
done

# More saves than there are surnames: saves of one name must each get a file of
# their own, never replacing an earlier one, and each confirmation names its file.
CASE="repeated names"
readonly SAVES=50
program=$SCRATCH/program-repeated
install_program "$program"
before=$(today)
run_program "$program" "$(printf 'x\\ny\\n%.0s' $(seq "$SAVES"))"'q\n\n'
after=$(today)
((STATUS == 0)) || fail "exit status $STATUS"
((SHEET_COUNT == SAVES)) || fail "$SHEET_COUNT sheets, expected $SAVES"
expect_saved_sheets "$program" "$SAVES"
# The k-th save of a name is <name>_k.txt, the first one <name>.txt.
declare -A saves_of
sheet=0
repeated=0
while IFS= read -r name; do
  sheet=$((sheet + 1))
  base=$(pirate_file_base "$sheet" "$name" "$before" "$after")
  saves_of[$base]=$((${saves_of[$base]:-0} + 1))
  expected=$base.txt
  ((saves_of[$base] == 1)) || expected=${base}_${saves_of[$base]}.txt repeated=1
  [[ $name == "$expected" ]] || fail "save $sheet went to $name, expected $expected"
done < <(confirmed_names)
((repeated)) || fail "no name was saved twice"
echo "save answers: ok"
