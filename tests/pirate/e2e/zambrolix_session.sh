# Sourced by the zambrolix end-to-end scripts. The program saves into the folder
# it lies in, so every script runs its own copy in its scratch folder. $1 is the
# built program.

set -euo pipefail
export LC_ALL=C

BUILT_PROGRAM=$1
source "$(dirname "${BASH_SOURCE[0]}")/../../support/e2e_helpers.sh"

readonly SEPARATOR=$(printf '=%.0s' {1..64})
readonly MENU=$'Willkommen zu "Zambrolix" - dem einfachen Weg, Piraten zu erzeugen!\nW\xc3\xa4hle eine Variante:\n(*) Einen zuf\xc3\xa4lligen Piraten erzeugen\n(Q) Beenden\n:> \n'
# What follows a generated pirate, with its sheet masked as the line <sheet>.
readonly SHEET_AND_SAVE_QUESTION=$'<sheet>\n\n\nPiraten Speichern?\n(*) Naa\n(y) Yeah!\n:> \n'
readonly NOT_WRITTEN=$'\nKonnte keine Datei schreiben! Schade!\n'
readonly ENDING=-ende-

# Copies the program into the folder $1, which it makes if needed.
install_program() {
  mkdir -p "$1"
  cp "$BUILT_PROGRAM" "$1/zambrolix"
}

# What run_program starts the program through, such as a resource limit.
LAUNCHER=()
# How long a run may take before it is taken for a program that runs away.
RUN_SECONDS=20

# Runs the program in folder $1 from another current directory, piping to its
# standard input what printf makes of the format $2 ('\0' for a NUL byte). Sets
# STATUS; the output lands in $SCRATCH/out, the errors in $SCRATCH/err, and the
# output with every sheet masked in $SCRATCH/masked.
run_program() { run_program_fed "$1" printf -- "$2"; }

# The current directory run_program starts the program in; $1 there may be relative to it.
CALLER_FOLDER=$SCRATCH/elsewhere

# As run_program, but piping to the program what the command $2... writes.
run_program_fed() {
  local folder=$1
  shift
  mkdir -p "$CALLER_FOLDER"
  set +e
  # The output is cut off at a megabyte, so a program that runs away ends soon.
  (
    cd "$CALLER_FOLDER"
    "$@" | timeout "$RUN_SECONDS" "${LAUNCHER[@]}" "$folder/zambrolix" 2>"$SCRATCH/err" | head -c 1000000 >"$SCRATCH/out"
    exit "${PIPESTATUS[1]}"
  )
  STATUS=$?
  set -e
  mask_sheets
}

# Writes the output with every pirate sheet replaced by the line <sheet> to
# $SCRATCH/masked, and the sheets to $SCRATCH/sheets/1, 2, ... A sheet starts at a
# separator line right after the prompt line and ends before the first empty line.
mask_sheets() {
  rm -rf "$SCRATCH/sheets"
  mkdir -p "$SCRATCH/sheets"
  # The marker keeps an output that ends without a line end apart from one that does.
  { cat "$SCRATCH/out"; printf '<end>\n'; } | awk -v sep="$SEPARATOR" -v dir="$SCRATCH/sheets" '
    !inSheet && previous == ":> " && $0 == sep { inSheet = 1; sheet = dir "/" ++sheets }
    inSheet && $0 == "" { inSheet = 0; close(sheet); print "<sheet>" }
    inSheet { print > sheet; previous = $0; next }
    { print; previous = $0 }
  ' >"$SCRATCH/masked"
  SHEET_COUNT=$(find "$SCRATCH/sheets" -type f | wc -l)
}

# Fails unless the output, its sheets masked, is exactly $1 and the run ended
# with status $2 and the standard error $3.
expect_run() {
  local expected=$1 status=$2 errors=$3
  printf '%s<end>\n' "$expected" >"$SCRATCH/expected"
  cmp -s "$SCRATCH/expected" "$SCRATCH/masked" ||
    fail "output differs: $(diff "$SCRATCH/expected" "$SCRATCH/masked" | head -20)"
  ((STATUS == status)) || fail "exit status $STATUS, expected $status"
  printf '%s' "$errors" | cmp -s - "$SCRATCH/err" || fail "standard error was: $(cat "$SCRATCH/err")"
  check_sheets
}

# Every sheet has its name line, five rated attributes and its separators.
check_sheets() {
  local sheet line=0 text
  local -a patterns=(
    "^$SEPARATOR\$" '^[^"]* "[^"]*" .*$' "^$SEPARATOR\$"
    $'^Mut:\t\t.* \\([0-9]{1,2}%\\)$' $'^St\xc3\xa4rke:\t.* \\([0-9]{1,2}%\\)$'
    $'^Geschick:\t.* \\([0-9]{1,2}%\\)$' $'^Charisma:\t.* \\([0-9]{1,2}%\\)$'
    $'^Gl\xc3\xbcck:\t.* \\([0-9]{1,2}%\\)$' "^$SEPARATOR\$"
  )
  for sheet in "$SCRATCH"/sheets/*; do
    [[ -e $sheet ]] || continue
    line=0
    while ((line < ${#patterns[@]})) && IFS= read -r text; do
      [[ $text =~ ${patterns[line]} ]] || fail "line $((line + 1)) of a sheet reads: $text"
      line=$((line + 1))
    done <"$sheet"
    ((line == ${#patterns[@]})) || fail "a sheet is cut short"
    [[ $(tail -n 1 "$sheet") == "$SEPARATOR" ]] || fail "a sheet does not end with its separator"
  done
}

# Today's date as the file name holds it; read before and after a run.
today() { date +%d_%b_%Y; }

# The file names that the last run's confirmations name, one a line.
confirmed_names() { sed -n 's/^"\(.*\)" gespeichert$/\1/p' "$SCRATCH/out"; }

# The base of the pirate file name $2 (the name without _k.txt or .txt): the
# surname on sheet $1, "_" and one of the dates $3 and $4.
pirate_file_base() {
  local name=$2 surname date base
  surname=$(sed -n '2s/^.*" //p' "$SCRATCH/sheets/$1")
  for date in "$3" "$4"; do
    base=${surname}_$date
    if [[ $name == "$base.txt" || $name =~ ^"$base"_[0-9]+\.txt$ ]]; then
      echo "$base"
      return
    fi
  done
  fail "$name is not named after the surname '$surname' and today"
}

# Fails unless file $1 holds a creation line, an empty line and the sheet $2.
expect_pirate_file() {
  local file=$1 sheet=$SCRATCH/sheets/$2
  [[ $(head -c 36 "$file") =~ ^Erstellt\ am:\ [0-9]{2}\ [A-Z][a-z]{2}\ [0-9]{4}\ um\ [0-9]{2}:[0-9]{2}:[0-9]{2}$ ]] ||
    fail "$file begins with: $(head -c 36 "$file")"
  [[ $(head -c 40 "$file" | tail -c 4 | od -An -tx1 | tr -d ' ') == 0d0a0d0a ]] || fail "$file: no CR LF CR LF after the creation line"
  [[ $(tail -c 2 "$file" | od -An -tx1 | tr -d ' ') == 0d0a ]] || fail "$file does not end with CR LF"
  tail -c +41 "$file" | head -c -2 | cmp -s - "$sheet" || fail "$file does not hold the sheet shown"
}

# Fails unless the last run, with the input 'x\ny\nq\n\n', reported that it
# could not write the pirate file, went on with the menu and left no pirate file
# in the program's folder $1, and gave the file's name and the reason $4 on
# standard error. The dates $2 and $3 were read before and after the run.
expect_not_saved() {
  local folder=$1 name
  name=$(sed -n '/^Konnte keine Datei schreiben! Schade!$/{n;p;}' "$SCRATCH/out")
  [[ $name == "$(pirate_file_base 1 "$name" "$2" "$3").txt" ]] || fail "the message names '$name'"
  expect_run "$MENU$SHEET_AND_SAVE_QUESTION$NOT_WRITTEN$name"$'\n\n'"$MENU$ENDING" 0 "$name: $4"$'\n'
  [[ -z $(find "$folder" -name '*.txt') ]] || fail "a pirate file was left: $(ls "$folder")"
}

# Fails unless the last run ended with status 255 and the error of a write to
# standard output that failed for the reason $1 as its only words on standard error.
expect_write_error() {
  ((STATUS == 255)) || fail "exit status $STATUS, expected 255"
  printf 'Error writing to standard output: %s\n' "$1" | cmp -s - "$SCRATCH/err" ||
    fail "standard error was: $(head -c 500 "$SCRATCH/err")"
}
