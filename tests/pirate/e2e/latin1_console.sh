#!/usr/bin/env bash
# zambrolix in a Latin-1 locale, built for the test in its scratch folder: the
# console speaks ISO-8859-1 (no byte of a UTF-8 letter, which such a terminal
# takes for a control character), the same texts as in UTF-8 once converted
# back, and the saved pirate file is the UTF-8 one of any other locale.
source "$(dirname "$0")/zambrolix_session.sh"

mkdir -p "$SCRATCH/locales"
# localedef ends with status 1 on mere warnings; whether it worked shows in the files.
timeout 60 localedef -i de_DE -f ISO-8859-1 "$SCRATCH/locales/de_DE.iso88591" >/dev/null 2>&1 || true
[[ -e $SCRATCH/locales/de_DE.iso88591/LC_CTYPE ]] || skip "localedef cannot build de_DE.ISO-8859-1 here"
# glibc's newlocale keeps a copy of LOCPATH it never frees, which LeakSanitizer reports.
printf 'leak:__argz_add_sep\n' >"$SCRATCH/glibc_leaks.supp"
LAUNCHER=(env -u LC_ALL -u LC_CTYPE LOCPATH="$SCRATCH/locales" LANG=de_DE.ISO-8859-1
          LSAN_OPTIONS="suppressions=$SCRATCH/glibc_leaks.supp:print_suppressions=0")

program=$SCRATCH/program
install_program "$program"

# Many pirates, so that most of the letters the word lists hold show up.
input=$(printf 'x\\nn\\n%.0s' {1..40})'x\ny\nq\n\n'
before=$(today)
run_program "$program" "$input"
after=$(today)

[[ $(head -c 200 "$SCRATCH/out" | sed -n 2p) == $'W\xe4hle eine Variante:' ]] || fail "the menu is not in Latin-1"
! LC_ALL=C grep -q $'[\x80-\x9f]' "$SCRATCH/out" || fail "the output holds C1 control bytes"
iconv -f ISO-8859-1 -t UTF-8 "$SCRATCH/out" >"$SCRATCH/out.utf8"
mv "$SCRATCH/out.utf8" "$SCRATCH/out"
mask_sheets
rounds=""
for _ in {1..41}; do rounds+=$MENU$SHEET_AND_SAVE_QUESTION; done
name=$(confirmed_names)
expect_run "$rounds\"$name\" gespeichert"$'\n'"$MENU$ENDING" 0 ""
pirate_file_base 41 "$name" "$before" "$after" >/dev/null
expect_pirate_file "$program/$name" 41
echo "Latin-1 console: ok"
