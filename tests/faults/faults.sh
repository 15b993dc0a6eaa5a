#!/usr/bin/env bash
# Faults of the machine and of the input's source, one case per run:
#   faults.sh PROGRAM CASE WORK_DIR [PRELOAD]
# Each case runs PROGRAM in a fresh WORK_DIR and checks its exit status,
# its messages and what reached out.txt. PRELOAD is the library preloaded
# that fails: the allocator, for allocations_fail, or the file calls, for
# close_fails and truncation_fails; or the hook that swaps the names, for
# names_swapped_after_open.
set -euo pipefail
program=$1 case=$2 work=$3 preload=${4:-}
rm -rf "$work"
mkdir -p "$work"
cd "$work"
# The program's path as one word of a command line that a shell reads
# again, whatever it holds (a space, say).
quoted_program=$(printf '%q' "$program")

fail() { echo "FAIL: $*" >&2; exit 1; }
# Exit status 77 is a skip, as the harness takes it.
skip() { echo "SKIP: $case: $*"; exit 77; }
# Which C++ library the program's streams are, as the harness tells it:
# libstdc++'s take what a pipe has delivered without waiting for more, and
# meet a failed allocation without ending the process; libc++'s fill their
# buffer before they hand anything on, and allocate it as they must.
stream_library=${STREAM_LIBRARY:-libstdc++}
needs_libstdcxx() {
  [ "$stream_library" = libstdc++ ] || skip "$stream_library's file buffer $1"
}
expect_status() { [ "$1" = "$2" ] || fail "exit status $1, expected $2"; }
# FILE holds TEXT and its line end, byte for byte, or nothing where TEXT
# is empty; the fixed text on standard output has no line end.
expect_bytes() {
  cmp -s "$1" <(printf '%s' "$2") || fail "$1 holds [$(cat -A "$1")], expected [$(printf '%s' "$2" | cat -A)]"
}
expect_file() { if [ -z "$2" ]; then expect_bytes "$1" ""; else expect_bytes "$1" "$2"$'\n'; fi; }
expect_fixed_text() { expect_bytes "$1" "$2"; }

# LD_PRELOAD splits its list at spaces: the library to preload goes
# through a copy in a folder whose path has none, $preloaded.
copy_preload() {
  preload_dir=$(mktemp -d /tmp/digit-census-preload.XXXXXX)
  trap 'rm -rf "$preload_dir"' EXIT
  cp "$preload" "$preload_dir/"
  preloaded=$preload_dir/$(basename "$preload")
}

# in.txt with N seeded values, and the out.txt a run without faults writes.
# 1410065407 is 10^10 mod 2^32, less one: the top of the range where passes
# that take a digit as n mod (p * 10) / p, p * 10 in 32 bits, are exact.
make_input() {
  awk -v n="$1" 'BEGIN { srand(7); print n; for (i = 0; i < n; i++) print int(rand() * 1410065407) }' > in.txt
  "$program"
  mv out.txt expected.txt
}

line_1="0  1  0  0  0  0  0  0  0  0  "
line_10="1  2  1  1  1  1  1  1  1  1  "
line_100="11  21  20  20  20  20  20  20  20  20  "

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
  disk_fills | file_size_limit)
    # 200 KiB may be written; past that writes fail with EFBIG, whether
    # SIGXFSZ is ignored when the program starts or at its default, which
    # must not end the process. What landed is the start of the right
    # output.
    make_input 20000
    if [ "$case" = disk_fills ]; then
      (trap '' XFSZ; ulimit -f 200; exec "$program") > stdout 2> stderr || status=$?
    else
      (ulimit -f 200; exec env --default-signal=XFSZ "$program") > stdout 2> stderr || status=$?
    fi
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
    needs_libstdcxx "waits for a pipe to fill it"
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
  bad_data_on_held_pipe)
    # Bad data ends the run once it is seen, though the writer holds the
    # pipe open: a word, a minus sign, a control byte.
    needs_libstdcxx "waits for a pipe to fill it"
    for bad in 'x' '-' '\001'; do
      rm -f in.txt out.txt
      mkfifo in.txt
      { printf "2\n5\n$bad"; exec sleep 60; } > in.txt &
      writer=$!
      status=0
      start=$(date +%s%N)
      timeout 20 "$program" > stdout 2> stderr || status=$?
      elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
      kill "$writer" 2>/dev/null || true
      wait "$writer" 2>/dev/null || true
      expect_status "$status" 2
      [ "$elapsed_ms" -lt 10000 ] || fail "bad data '$bad' was waited on for ${elapsed_ms} ms"
      expect_file out.txt "0  1  1  1  1  1  0  0  0  0  "
      grep -q '^digit_census: in.txt:3: value 2 of 2: expected an unsigned decimal number, found "' stderr ||
        fail "stderr holds [$(cat stderr)]"
    done
    ;;
  stdout_stderr_closed | stdin_stderr_closed | standard_streams_closed)
    # A file the program opens must not take the place of a closed standard
    # stream: the bad-data message would land in out.txt.
    printf '3\n1\n-3\n10\n' > in.txt
    case $case in
      stdout_stderr_closed) "$program" >&- 2>&- || status=$? ;;
      stdin_stderr_closed) "$program" <&- 2>&- > stdout || status=$? ;;
      *) "$program" <&- >&- 2>&- || status=$? ;;
    esac
    expect_status "$status" 2
    expect_file out.txt "$line_1"
    ;;
  out_txt_links_to_in_txt | out_txt_is_a_hard_link)
    # Opening out.txt for writing would empty in.txt before it is read.
    printf '1 5\n' > in.txt
    if [ "$case" = out_txt_links_to_in_txt ]; then ln -s in.txt out.txt; else ln in.txt out.txt; fi
    "$program" > stdout 2> stderr || status=$?
    expect_status "$status" 1
    expect_fixed_text stdout "Open out.txt ERROR"
    expect_file stderr "digit_census: out.txt: is the same file as in.txt"
    expect_file in.txt "1 5"
    ;;
  broken_pipe)
    # The reader of out.txt goes away part way: the failed write is told,
    # with the signal that would end the process at its default.
    make_input 20000
    mkfifo out.txt
    head -c 1000 out.txt > got &
    env --default-signal=PIPE "$program" > stdout 2> stderr || status=$?
    wait
    expect_status "$status" 1
    expect_file stderr "digit_census: out.txt: write error: Broken pipe"
    cmp -s got <(head -c 1000 expected.txt) || fail "the reader got other bytes"
    ;;
  in_txt_unreadable | in_txt_a_link_to_a_folder)
    # in.txt opens but its first read fails, or it is a folder reached by
    # a link: refused as unreadable, and out.txt is not made.
    if [ "$case" = in_txt_unreadable ]; then
      ln -s /proc/self/mem in.txt
      reason="Input/output error"
    else
      mkdir folder
      ln -s folder in.txt
      reason="Is a directory"
    fi
    "$program" > stdout 2> stderr || status=$?
    expect_status "$status" 1
    expect_fixed_text stdout "Open in.txt ERROR"
    expect_file stderr "digit_census: in.txt: $reason (in $(pwd -P))"
    [ ! -e out.txt ] || fail "out.txt was made"
    ;;
  bad_data_then_full_disk)
    # Both failures are told, in order, and the write error sets the
    # status; the line before the bad value never reached out.txt, and the
    # message says nothing of what it holds.
    printf '3\n1\n-3\n10\n' > in.txt
    ln -s /dev/full out.txt
    "$program" > stdout 2> stderr || status=$?
    expect_status "$status" 1
    expect_file stderr "digit_census: in.txt:3: value 2 of 3: expected an unsigned decimal number, found \"-3\"
digit_census: out.txt: write error: No space left on device"
    ;;
  bad_data_then_size_limit)
    # 100 lines before the bad value, of which a 2 KiB limit takes some and
    # tears the next: no claim on them.
    { echo 101; seq 1 100; echo x; } > in.txt
    (ulimit -f 2; exec "$program") > stdout 2> stderr || status=$?
    expect_status "$status" 1
    expect_file stderr "digit_census: in.txt:102: value 101 of 101: expected an unsigned decimal number, found \"x\"
digit_census: out.txt: write error: File too large"
    [ "$(stat -c %s out.txt)" = 2048 ] || fail "out.txt has $(stat -c %s out.txt) bytes"
    ;;
  bad_data_then_close_fails)
    printf '2 1 x\n' > in.txt
    copy_preload
    FAIL_FILE_CALL=fclose LD_PRELOAD=$preloaded "$program" > stdout 2> stderr || status=$?
    expect_status "$status" 1
    expect_file stderr "digit_census: in.txt:1: value 2 of 2: expected an unsigned decimal number, found \"x\"
digit_census: out.txt: write error: Input/output error"
    ;;
  bad_data_to_a_device)
    # A device keeps nothing: the lines were written to it, not held.
    printf '3 1 10 x\n' > in.txt
    ln -s /dev/null out.txt
    "$program" > stdout 2> stderr || status=$?
    expect_status "$status" 2
    expect_file stderr "digit_census: in.txt:1: value 3 of 3: expected an unsigned decimal number, found \"x\" (the 2 lines before it were written to out.txt)"
    ;;
  close_fails)
    # The last write-back, at the close of out.txt, fails: told, and not a
    # success.
    printf '2 1 10\n' > in.txt
    copy_preload
    FAIL_FILE_CALL=fclose LD_PRELOAD=$preloaded "$program" > stdout 2> stderr || status=$?
    expect_status "$status" 1
    expect_file stderr "digit_census: out.txt: write error: Input/output error"
    ;;
  truncation_fails)
    # out.txt cannot be emptied: refused, and its old lines are not
    # followed by new ones.
    printf '2 1 10\n' > in.txt
    printf 'old line\n' > out.txt
    copy_preload
    FAIL_FILE_CALL=ftruncate LD_PRELOAD=$preloaded "$program" > stdout 2> stderr || status=$?
    expect_status "$status" 1
    expect_fixed_text stdout "Open out.txt ERROR"
    expect_file stderr "digit_census: out.txt: Input/output error (in $(pwd -P))"
    expect_file out.txt "old line"
    ;;
  out_txt_links_to_a_folder)
    # A symbolic link whose target is there but cannot be written: the
    # system's reason and the folder, with no word of where the link
    # points, which only a link to nowhere needs.
    printf '1 1\n' > in.txt
    mkdir folder
    ln -s folder out.txt
    "$program" > stdout 2> stderr || status=$?
    expect_status "$status" 1
    expect_fixed_text stdout "Open out.txt ERROR"
    expect_file stderr "digit_census: out.txt: Is a directory (in $(pwd -P))"
    ;;
  folder_named_like_an_escape)
    # A backslash that an 'x' follows is shown as an escape itself, so that
    # the folder a\x09b is not shown as a<TAB>b is.
    mkdir 'a\x09b'
    cd 'a\x09b'
    "$program" > stdout 2> stderr || status=$?
    expect_status "$status" 1
    expect_file stderr "digit_census: in.txt: No such file or directory (in $(cd .. && pwd -P)/a\\x5cx09b)"
    ;;
  help_to_full_disk)
    # The usage cannot be written: told, and not a success.
    "$program" --help > /dev/full 2> stderr || status=$?
    expect_status "$status" 1
    expect_file stderr "digit_census: standard output: write error: No space left on device"
    [ ! -e out.txt ] || fail "out.txt was created"
    ;;
  help_to_closed_stdout)
    # Standard output is filled only once the arguments are read: a usage
    # that cannot go out is an error.
    "$program" --help >&- 2> stderr || status=$?
    expect_status "$status" 1
    expect_file stderr "digit_census: standard output: write error: Bad file descriptor"
    ;;
  shared_terminal)
    # On one terminal the reason starts a line of its own; the fixed text
    # has no line end of its own.
    script -qec "$quoted_program" /dev/null > screen < /dev/null || status=$?
    expect_status "$status" 1
    printf 'Open in.txt ERROR\r\ndigit_census: in.txt: No such file or directory (in %s)\r\n' "$(pwd -P)" > expected
    cmp -s screen expected || fail "the terminal shows [$(cat -A screen)]"
    # Apart, standard output holds the fixed text alone, standard error
    # the reason alone, on a terminal too.
    script -qec "$quoted_program 2> stderr" /dev/null > screen < /dev/null || true
    expect_fixed_text screen "Open in.txt ERROR"
    expect_file stderr "digit_census: in.txt: No such file or directory (in $(pwd -P))"
    # The same terminal by another of its names, /dev/tty, for either
    # stream.
    script -qec "$quoted_program 2> /dev/tty" /dev/null > screen < /dev/null || true
    cmp -s screen expected || fail "with standard error /dev/tty the terminal shows [$(cat -A screen)]"
    script -qec "$quoted_program > /dev/tty" /dev/null > screen < /dev/null || true
    cmp -s screen expected || fail "with standard output /dev/tty the terminal shows [$(cat -A screen)]"
    # A shell with job control runs the program in a process group of its
    # own, apart from the session's: /dev/tty is still the terminal of the
    # session.
    script -qec "bash -c 'set -m; $quoted_program > /dev/tty'" /dev/null > screen < /dev/null || true
    cmp -s screen expected || fail "under job control, with standard output /dev/tty the terminal shows [$(cat -A screen)]"
    # /dev/tty beside another terminal, which is not the controlling one:
    # two terminals, no line end before the reason. The inner session's
    # terminal is /dev/tty there; the outer one is the other.
    script -qec "outer=\$(tty); script -qec '$quoted_program > '\$outer' 2> /dev/tty' /dev/null > inner < /dev/null" /dev/null > screen < /dev/null || true
    expect_fixed_text screen "Open in.txt ERROR"
    printf 'digit_census: in.txt: No such file or directory (in %s)\r\n' "$(pwd -P)" > expected_inner
    cmp -s inner expected_inner || fail "/dev/tty shows [$(cat -A inner)]"
    script -qec "outer=\$(tty); script -qec '$quoted_program 2> '\$outer' > /dev/tty' /dev/null > inner < /dev/null" /dev/null > screen < /dev/null || true
    expect_fixed_text inner "Open in.txt ERROR"
    cmp -s screen expected_inner || fail "the other terminal shows [$(cat -A screen)]"
    ;;
  streams_into_one_pipe | streams_into_one_file)
    # Both streams into one pipe or one file: the reason starts a line of
    # its own there too. Apart, standard output holds the fixed text alone.
    printf 'Open in.txt ERROR\ndigit_census: in.txt: No such file or directory (in %s)\n' "$(pwd -P)" > expected
    if [ "$case" = streams_into_one_pipe ]; then
      { "$program" 2>&1 || status=$?; } | cat > both
    else
      "$program" > both 2>&1 || status=$?
    fi
    cmp -s both expected || fail "both streams hold [$(cat -A both)]"
    "$program" 2> /dev/null > alone || true
    expect_fixed_text alone "Open in.txt ERROR"
    ;;
  fifo_replaced_by_a_file | hard_link_to_a_replaced_fifo)
    # in.txt is a pipe when it is opened, and a regular file by the time
    # the program could look its name up again. Read as the pipe it opened,
    # the run ends after the last value though the writer holds the pipe.
    # With out.txt a hard link to that pipe, out.txt is the file it reads:
    # refused, and the run ends.
    mkfifo in.txt
    [ "$case" = hard_link_to_a_replaced_fifo ] && ln in.txt out.txt
    printf '9 9 9\n' > regular
    "$program" > stdout 2> stderr &
    census=$!
    exec 3> in.txt      # the program's open returns; it waits for a byte
    mv regular in.txt   # the name now leads to a regular file
    # The program may refuse the run and close the pipe before the input
    # is all written: a write that then fails is no fault of the case's.
    (trap '' PIPE; printf '3\n1\n10\n100\n' >&3) 2>/dev/null || true
    # libc++'s stream waits for its buffer to fill or the input to end:
    # there the writer leaves once it has written.
    [ "$stream_library" = libstdc++ ] || exec 3>&-
    # It ends by itself, whatever the writer does; the bound is generous
    # for a machine of one busy core, and only a program that waits on
    # the pipe for more than it needs meets it.
    start=$(date +%s%N)
    for _ in $(seq 500); do kill -0 "$census" 2>/dev/null || break; sleep 0.02; done
    elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
    kill "$census" 2>/dev/null && fail "the run still waited after ${elapsed_ms} ms"
    wait "$census" || status=$?
    exec 3>&-
    expect_file in.txt "9 9 9"
    if [ "$case" = fifo_replaced_by_a_file ]; then
      expect_status "$status" 0
      printf '%s\n%s\n%s\n' "$line_1" "$line_10" "$line_100" > expected.txt
      cmp -s out.txt expected.txt || fail "out.txt differs"
    else
      expect_status "$status" 1
      expect_fixed_text stdout "Open out.txt ERROR"
      expect_file stderr "digit_census: out.txt: is the same file as in.txt"
    fi
    ;;
  fifo_writer_left)
    # in.txt a pipe whose writer comes after the program has started, and
    # leaves once it has written the list: the one open of in.txt gets it
    # all. Opening the pipe again by any name would wait for a writer that
    # never comes.
    printf '%s\n%s\n' "$line_1" "$line_10" > expected.txt
    for run in 1 2 3 4 5; do
      rm -f in.txt out.txt
      mkfifo in.txt
      status=0
      timeout 20 "$program" > stdout 2> stderr &
      census=$!
      sleep 0.2
      printf '2\n1\n10\n' > in.txt
      wait "$census" || status=$?
      expect_status "$status" 0
      cmp -s out.txt expected.txt || fail "run $run: out.txt differs"
    done
    ;;
  fifo_reader_left)
    # out.txt a pipe whose reader opens it and leaves at once, after the
    # program has started: the lines meet a broken pipe, told at once,
    # where opening the pipe again would wait for a reader that never
    # comes. More lines than a pipe holds, so that they meet it whenever
    # the reader leaves.
    make_input 20000
    mkfifo out.txt
    timeout 20 "$program" > stdout 2> stderr &
    census=$!
    sleep 0.2
    : < out.txt
    wait "$census" || status=$?
    expect_status "$status" 1
    expect_file stderr "digit_census: out.txt: write error: Broken pipe"
    ;;
  names_swapped_after_open)
    # Right after the program opens in.txt or out.txt, the preloaded hook
    # renames another file over that name, every time: the run reads and
    # writes the files it opened and checked, and the list, kept in view by
    # a second hard link, is never written. Once as the system is, and once
    # without /proc where a mount namespace of its own can be had.
    copy_preload
    { echo 2000; seq 1 2000; } > list
    cp list original
    ln list in.txt
    "$program"
    mv out.txt expected.txt
    runs=("")
    if unshare -rm sh -c 'mount -t tmpfs none /proc' 2>/dev/null; then
      runs+=(without_proc)
    else
      echo "no mount namespace here: the runs without /proc are left out"
    fi
    for run in "${runs[@]}"; do
      as_run=()
      [ -z "$run" ] || as_run=(unshare -rm sh -c 'mount -t tmpfs none /proc && exec "$@"' sh)
      for swap in out_device out_regular in_regular; do
        rm -f in.txt out.txt decoy
        ln list in.txt
        case $swap in
          out_device)   # out.txt a device, then a link to the list
            ln -s /dev/null out.txt
            ln -s list decoy
            variable=SWAP_OUT_TXT ;;
          out_regular)  # out.txt made by the program, then the list
            ln list decoy
            variable=SWAP_OUT_TXT ;;
          in_regular)   # in.txt the list, then another list
            printf '1 7\n' > decoy
            variable=SWAP_IN_TXT ;;
        esac
        status=0
        env "$variable=decoy" LD_PRELOAD="$preloaded" timeout 20 "${as_run[@]}" "$program" \
          > stdout 2> stderr || status=$?
        where="${run:-with /proc}, $swap"
        expect_status "$status" 0
        [ ! -e decoy ] || fail "$where: the hook never swapped the names"
        cmp -s list original || fail "$where: the list was written"
        if [ "$swap" = in_regular ]; then
          cmp -s out.txt expected.txt || fail "$where: out.txt is not the list's lines"
        fi
      done
    done
    ;;
  allocations_fail)
    # Every allocation from the k-th on fails, for every k of a run: no
    # signal ends it, out.txt is absent or the start of the right output,
    # and a failure is told.
    needs_libstdcxx "allocates its buffer and ends the process when it cannot"
    make_input 20000
    copy_preload
    allocator=$preloaded
    FAIL_ALLOCATION_FROM=0 FAIL_ALLOCATION_TALLY=tally LD_PRELOAD=$allocator "$program"
    cmp -s out.txt expected.txt || fail "out.txt differs with the allocator preloaded"
    allocations=$(cat tally)
    echo "a run makes $allocations allocations"
    for k in $(seq 1 $((allocations + 1))); do
      rm -f out.txt
      status=0
      FAIL_ALLOCATION_FROM=$k LD_PRELOAD=$allocator "$program" > stdout 2> stderr || status=$?
      case $status in
        0) cmp -s out.txt expected.txt || fail "k=$k: status 0, but out.txt differs" ;;
        1) grep -q 'Cannot allocate memory' stderr || fail "k=$k: stderr holds [$(cat stderr)]" ;;
        *) fail "k=$k: exit status $status" ;;
      esac
      if [ -e out.txt ]; then
        size=$(stat -c %s out.txt)
        cmp -s -n "$size" out.txt expected.txt || fail "k=$k: out.txt is not a start of the right output"
      fi
      status=0
      FAIL_ALLOCATION_FROM=$k LD_PRELOAD=$allocator "$program" data.txt > stdout 2> stderr || status=$?
      expect_status "$status" 64
      grep -q "unexpected argument 'data.txt'" stderr || fail "k=$k: stderr holds [$(cat stderr)]"
    done
    ;;
  large_in_txt)
    # 3 GiB, sparse, its values at the start: past 2 GiB on 32-bit too.
    # Removed however the case ends: it stands for 3 GiB to a copy or a
    # backup that does not keep holes.
    trap 'rm -f in.txt' EXIT
    printf '3 1 10 100\n' > in.txt
    truncate -s 3G in.txt
    "$program" > stdout 2> stderr || status=$?
    expect_status "$status" 0
    expect_file stderr ""
    printf '%s\n%s\n%s\n' "$line_1" "$line_10" "$line_100" > expected.txt
    cmp -s out.txt expected.txt || fail "out.txt differs"
    ;;
  large_out_txt)
    # An out.txt past 2 GiB: 19,000,000 lines of the largest value, every
    # one of them right. It takes a minute and 2.3 GB of disk, so it runs
    # only when asked for.
    [ "${RUN_EXPENSIVE_TESTS:-}" = yes ] || skip "writes 2.3 GB; set RUN_EXPENSIVE_TESTS=yes to run it"
    # Removed however the case ends, as it takes 2.3 GB.
    trap 'rm -f in.txt out.txt' EXIT
    { echo 19000000; yes 3614311278 | head -n 19000000 || true; } > in.txt
    line="3189554347  4294967295  4290654437  3904876916  3289865637  3289554358  3203865637  3189554357  3189554348  3189554347  "
    "$program" > stdout 2> stderr || status=$?
    expect_status "$status" 0
    expect_file stderr ""
    size=$(stat -c %s out.txt)
    [ "$size" -eq $(( 19000000 * (${#line} + 1) )) ] || fail "out.txt has $size bytes"
    [ "$(uniq out.txt)" = "$line" ] || fail "out.txt holds other lines"
    ;;
  *)
    fail "no case $case"
    ;;
esac
echo "ok: $case"
