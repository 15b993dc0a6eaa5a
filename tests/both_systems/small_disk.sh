#!/usr/bin/env bash
# out.txt on a disk that fills part way through a write, a tmpfs of 256
# KiB mounted for the case: the write error names the full disk, and what
# reached out.txt is the start of the right output. Mounting needs root:
# elsewhere the case is skipped. The right output is the program's own
# for the same input in a folder with room.
#   small_disk.sh WORK_DIR PROGRAM [ARG ...]
set -euo pipefail
work=$1
shift
rm -rf "$work"
mkdir -p "$work/disk" "$work/room"
cd "$work/room"
{ echo 20000; seq 1 20000; } > in.txt
"$@"
cd "$work"
mount -t tmpfs -o size=256k tmpfs disk 2>/dev/null ||
  { echo "SKIP: cannot mount a small tmpfs here (needs root)"; exit 77; }
trap 'cd "$work" && umount disk' EXIT
cd disk
cp ../room/in.txt .
status=0
"$@" > ../stdout 2> ../stderr || status=$?
[ "$status" = 1 ] || { echo "FAIL: exit status $status, expected 1" >&2; exit 1; }
reason=$(tr -d '\r' < ../stderr)
[ "$reason" = "digit_census: out.txt: write error: No space left on device" ] ||
  { echo "FAIL: standard error holds [$reason]" >&2; exit 1; }
size=$(stat -c %s out.txt)
[ "$size" -gt 0 ] && cmp -s -n "$size" out.txt ../room/out.txt ||
  { echo "FAIL: out.txt is not the start of the right output ($size bytes)" >&2; exit 1; }
echo "ok: a full disk told as one, after $size bytes"
