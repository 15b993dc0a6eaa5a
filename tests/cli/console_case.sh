#!/usr/bin/env bash
# The Windows program on a console, which wine gives it under script(1),
# run in the folder FOLDER (made in WORK_DIR): the fixed text, then the
# reason on a line of its own, ending with its line end, and the folder by
# its own characters, whatever the console's code page. wine draws the
# console with escape sequences: a cursor moved on stands for as many
# spaces, the rest is taken out with the carriage returns before the lines
# are compared; the terminal is wide enough for the line not to wrap.
#   console_case.sh WORK_DIR EMULATOR PROGRAM [FOLDER]
set -euo pipefail
work=$1 emulator=$2 program=$3 folder_name=${4:-run}
rm -rf "$work"
mkdir -p "$work/$folder_name"
cd "$work/$folder_name"
status=0
script -qec "stty cols 1000; $(printf '%q %q' "$emulator" "$program")" /dev/null < /dev/null > ../screen || status=$?
[ "$status" = 1 ] || { echo "FAIL: exit status $status, expected 1" >&2; exit 1; }
folder=$(printf 'Z:%s' "$(pwd -P)" | tr / '\\')
perl -pe 's/\e\[(\d*)C/" " x ($1 || 1)/ge; s/\e\[[0-9;?]*[A-Za-z]//g; s/\r//g' ../screen |
  grep -v '^$' > ../shown || true
printf 'Open in.txt ERROR\ndigit_census: in.txt: No such file or directory (in %s)\n' "$folder" > ../expected
cmp -s ../shown ../expected || { echo "FAIL: the console shows [$(cat -A ../screen)]" >&2; exit 1; }
echo "ok: the fixed text, then the reason on a line of its own, with its line end"
