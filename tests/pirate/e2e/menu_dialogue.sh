#!/usr/bin/env bash
# The menu dialogue of zambrolix through a pipe: which answers end it, which
# generate a pirate, and the final "-ende-" line.
source "$(dirname "$0")/zambrolix_session.sh"

program=$SCRATCH/program
install_program "$program"

# One cycle with the empty menu answer and the save answer n, then q.
run_program "$program" '\nn\nq\n\n'
expect_run "$MENU$SHEET_AND_SAVE_QUESTION$MENU$ENDING" 0 ""

# Only q in either case ends; anything else, blanks and the empty line included, draws a pirate.
for answer in q Q; do
  CASE="menu answer '$answer'"
  run_program "$program" "$answer"'\n\n'
  expect_run "$MENU$ENDING" 0 ""
done
for answer in " q" "q " qq x n "" y -ende-; do
  CASE="menu answer '$answer'"
  run_program "$program" "$answer"'\nn\nq\n\n'
  expect_run "$MENU$SHEET_AND_SAVE_QUESTION$MENU$ENDING" 0 ""
done

# Whatever is entered at "-ende-", the program ends with 0 and writes nothing more.
for last in "" x q 'several\nlines'; do
  CASE="line '$last' at -ende-"
  run_program "$program" 'q\n'"$last"'\n'
  expect_run "$MENU$ENDING" 0 ""
done

CASE=""
# Successive cycles each begin with the welcome line and the menu.
run_program "$program" 'a\nb\nc\nd\nq\n\n'
expect_run "$MENU$SHEET_AND_SAVE_QUESTION$MENU$SHEET_AND_SAVE_QUESTION$MENU$ENDING" 0 ""

# CR is dropped from an answer, and a NUL byte ends it.
run_program "$program" 'Q\r\n\n'
expect_run "$MENU$ENDING" 0 ""
run_program "$program" 'q\0ignored\n\n'
expect_run "$MENU$ENDING" 0 ""

[[ -z $(find "$program" -name '*.txt') ]] || fail "a pirate file was written without a y"
echo "menu dialogue: ok"
