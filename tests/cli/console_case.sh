#!/usr/bin/env bash
# The Windows program on a console, which wine gives it under script(1):
# the fixed text, then the reason on a line of its own, ending with its
# line end. wine draws the console with escape sequences, taken out here
# with the carriage returns before the lines are compared; the terminal is
# wide enough for the line not to wrap.
#   console_case.sh WORK_DIR EMULATOR PROGRAM
set -euo pipefail
work=$1 emulator=$2 program=$3
rm -rf "$work"
mkdir -p "$work"
cd "$work"
status=0
script -qec "stty cols 1000; $(printf '%q %q' "$emulator" "$program")" /dev/null < /dev/null > screen || status=$?
[ "$status" = 1 ] || { echo "FAIL: exit status $status, expected 1" >&2; exit 1; }
folder=$(printf 'Z:%s' "$(pwd -P)" | tr / '\\')
sed 's/\x1b\[[0-9;?]*[A-Za-z]//g; s/\r//g' screen > shown
expected="digit_census: in.txt: No such file or directory (in $folder)"
[ "$(tail -n 1 shown)" = "$expected" ] && [ "$(tail -c 1 shown | od -An -c | tr -d ' ')" = '\n' ] ||
  { echo "FAIL: the console shows [$(cat -A screen)]" >&2; exit 1; }
grep -q "^Open" shown || { echo "FAIL: no fixed text on the console: [$(cat -A screen)]" >&2; exit 1; }
echo "ok: the reason on a line of its own, with its line end"
