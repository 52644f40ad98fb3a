#!/usr/bin/env bash
# zambrolix started with one of its standard descriptors closed: its own reads
# and writes on it fail as ever, and the read and write errors end it as ever.
source "$(dirname "$0")/zambrolix_session.sh"

program=$SCRATCH/program
install_program "$program"

# Each case: the descriptor closed, the input, then the output and the
# standard error that the run ends with, always with status 255.
cases=(
  1 'x\ny\nq\n\n' '' $'Error writing to standard output: Bad file descriptor\n'
  0 '' "$MENU" $'Error reading from stream\n'
  2 'x\nn\n' "$MENU$SHEET_AND_SAVE_QUESTION$MENU" ''
)
for ((i = 0; i < ${#cases[@]}; i += 4)); do
  CASE="descriptor ${cases[i]} closed"
  LAUNCHER=(bash -c "exec \"\$0\" ${cases[i]}>&-")
  run_program "$program" "${cases[i + 1]}"
  expect_run "${cases[i + 2]%$'\n'}" 255 "${cases[i + 3]}"
done
[[ -z $(find "$program" -name '*.txt') ]] || fail "a pirate was saved that nobody saw"
echo "closed descriptors: ok"
