#!/usr/bin/env bash
# The list is never lost to a race: while another process swaps the names
# in.txt and out.txt back and forth, the program is run RUNS times, and
# the list, kept in view by a second hard link, is the same after every
# run, whatever each run found under the names.
#   names_swapped.sh RUNS WORK_DIR PROGRAM [ARG ...]
# PROGRAM and its arguments start the program: under an emulator, the
# emulator and the program.
set -euo pipefail
runs=$1 work=$2
shift 2
rm -rf "$work"
mkdir -p "$work"
cd "$work"

{ echo 2000; seq 1 2000; } > list
cp list original
ln list in.txt

# Renames in.txt to out.txt and back for as long as the runs go on; where
# a run has made an out.txt of its own, the first rename replaces it.
(
  while [ ! -e stop ]; do
    mv -f in.txt out.txt 2>/dev/null || true
    mv -f out.txt in.txt 2>/dev/null || true
  done
) &
swapper=$!
trap 'touch stop; wait "$swapper" 2>/dev/null || true' EXIT

for run in $(seq "$runs"); do
  status=0
  "$@" > /dev/null 2>&1 || status=$?
  # 0, 1 and 2 are the program's own; anything else is a crash or a signal.
  [ "$status" -le 2 ] || { echo "FAIL: run $run ended with status $status" >&2; exit 1; }
  cmp -s list original || { echo "FAIL: run $run changed the list" >&2; exit 1; }
done
echo "ok: the list intact after $runs runs"
