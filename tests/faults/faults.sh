#!/usr/bin/env bash
# Faults of the machine and of the input's source, one case per run:
#   faults.sh PROGRAM CASE WORK_DIR
# Each case runs PROGRAM in a fresh WORK_DIR and checks its exit status,
# its messages and what reached out.txt.
set -euo pipefail
program=$1 case=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
cd "$work"

fail() { echo "FAIL: $*" >&2; exit 1; }
expect_status() { [ "$1" = "$2" ] || fail "exit status $1, expected $2"; }
expect_file() { [ "$(cat "$1")" = "$2" ] || fail "$1 holds [$(cat "$1")], expected [$2]"; }

# in.txt with N seeded values, and the out.txt a run without faults writes.
make_input() {
  awk -v n="$1" 'BEGIN { srand(7); print n; for (i = 0; i < n; i++) print int(rand() * 1410065407) }' > in.txt
  "$program"
  mv out.txt expected.txt
}

status=0
case $case in
  full_disk)
    printf '3 1 10 100\n' > in.txt
    ln -s /dev/full out.txt
    "$program" > stdout 2> stderr || status=$?
    expect_status "$status" 1
    expect_file stderr "digit_census: out.txt: write error: No space left on device"
    expect_file stdout ""
    ;;
  disk_fills)
    make_input 20000
    # 200 KiB may be written; past that writes fail with EFBIG instead of
    # the signal.
    (trap '' XFSZ; ulimit -f 200; exec "$program") > stdout 2> stderr || status=$?
    expect_status "$status" 1
    expect_file stderr "digit_census: out.txt: write error: File too large"
    size=$(stat -c %s out.txt)
    [ "$size" -gt 0 ] && [ "$size" -le 204800 ] || fail "out.txt has $size bytes"
    cmp -s -n "$size" out.txt expected.txt || fail "out.txt is not a prefix of the right output"
    ;;
  stdout_closed)
    make_input 100
    "$program" >&- 2> stderr || status=$?
    expect_status "$status" 0
    cmp -s out.txt expected.txt || fail "out.txt differs"
    rm in.txt
    status=0
    "$program" >&- 2> stderr || status=$?
    expect_status "$status" 1
    ;;
  stderr_closed)
    printf '3\n1\n-3\n10\n' > in.txt
    "$program" > stdout 2>&- || status=$?
    expect_status "$status" 2
    expect_file out.txt "0  1  0  0  0  0  0  0  0  0  "
    ;;
  pipe_stays_open)
    # The writer sends every value, then holds the pipe open: the run must
    # not wait for more than the last value needs.
    mkfifo in.txt
    { printf '3\n1\n10\n100\n'; exec sleep 60; } > in.txt &
    writer=$!
    timeout 20 "$program" > stdout 2> stderr || status=$?
    writer_there=$(kill -0 "$writer" 2>/dev/null && echo yes || echo no)
    kill "$writer" 2>/dev/null || true
    expect_status "$status" 0
    [ "$writer_there" = yes ] || fail "the writer had let go of the pipe"
    printf '0  1  0  0  0  0  0  0  0  0  \n1  2  1  1  1  1  1  1  1  1  \n11  21  20  20  20  20  20  20  20  20  \n' > expected.txt
    cmp -s out.txt expected.txt || fail "out.txt differs"
    ;;
  *)
    fail "no case $case"
    ;;
esac
echo "ok: $case"
