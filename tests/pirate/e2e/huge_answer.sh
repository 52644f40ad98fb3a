#!/usr/bin/env bash
# zambrolix given an answer line larger than the memory it may take, at each of
# its prompts: a message on standard error and exit status 255, never an abort.
source "$(dirname "$0")/zambrolix_session.sh"

command -v prlimit >/dev/null || skip "prlimit is not installed"
skip_when_sanitized "$BUILT_PROGRAM"

readonly HUGE_LINE_BYTES=200000000
readonly LINE_NOT_HELD=$'Error reading from stream: the input line does not fit in memory\n'
readonly OUT_OF_MEMORY=$'out of memory (std::bad_alloc)\n'
LAUNCHER=(prlimit --as=$((100 << 20)))
# A run reads about 100 MB before its memory runs out: several seconds on a busy machine.
RUN_SECONDS=60

# What printf makes of the format $1, then a line of $2 letters and what
# printf makes of $3.
answers_around_line() {
  printf -- "$1"
  head -c "$2" /dev/zero | tr '\0' a
  printf -- "\n$3"
}

program=$SCRATCH/program
install_program "$program"

# Each case: the answers before the huge line, then the output up to the prompt
# at which it comes. Exit status 255 also means that no core was dumped.
cases=(
  '' "$MENU"
  'x\n' "$MENU$SHEET_AND_SAVE_QUESTION"
  'q\n' "$MENU$ENDING"
)
for ((i = 0; i < ${#cases[@]}; i += 2)); do
  CASE="huge line after '${cases[i]}'"
  run_program_fed "$program" answers_around_line "${cases[i]}" "$HUGE_LINE_BYTES" ""
  expect_run "${cases[i + 1]%$'\n'}" 255 "$LINE_NOT_HELD"
done

# A line that can be read but not also copied: which allocation fails first
# depends on how the C++ library grows a string, so either message will do.
for bytes in 45000000 60000000; do
  CASE="menu answer of $bytes bytes"
  run_program_fed "$program" answers_around_line "" "$bytes" 'n\nq\n\n'
  ((STATUS == 255)) || fail "exit status $STATUS, expected 255"
  errors=$(<"$SCRATCH/err")$'\n'
  [[ $errors == "$LINE_NOT_HELD" || $errors == "$OUT_OF_MEMORY" ]] || fail "standard error was: $(head -c 500 "$SCRATCH/err")"
done
echo "huge answer: ok"
