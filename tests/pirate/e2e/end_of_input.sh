#!/usr/bin/env bash
# zambrolix when its standard input ends at each of its prompts, also in the
# middle of a line: the read error on standard error and exit status 255.
source "$(dirname "$0")/zambrolix_session.sh"

readonly READ_ERROR=$'Error reading from stream\n'
readonly SAVE_ROUND=$MENU$SHEET_AND_SAVE_QUESTION

program=$SCRATCH/program
install_program "$program"

# Each case: the input, then the output up to the prompt at which it runs out
# (the prompt's spacer line never comes).
cases=(
  '' "$MENU"
  'q' "$MENU"
  'x' "$MENU"
  'x\n' "$SAVE_ROUND"
  'x\ny' "$SAVE_ROUND"
  'x\nn\n' "$SAVE_ROUND$MENU"
  'x\nn\nq\n' "$SAVE_ROUND$MENU$ENDING"
  'q\n' "$MENU$ENDING"
  'q\nunfinished' "$MENU$ENDING"
)
for ((i = 0; i < ${#cases[@]}; i += 2)); do
  CASE="input '${cases[i]}'"
  run_program "$program" "${cases[i]}"
  expect_run "${cases[i + 1]%$'\n'}" 255 "$READ_ERROR"
done
[[ -z $(find "$program" -name '*.txt') ]] || fail "an unfinished y line saved a pirate"
echo "end of input: ok"
