#!/usr/bin/env bash
# End-to-end benchmark of digit_census against the floor of its job, the
# same bytes written to out.txt from one block in memory (write_floor), and
# against a plain stdio transcription of the job.
#
#   bench/end_to_end.sh [BUILD_DIR [N ...]]
#
# BUILD_DIR is a Release build with -DDIGIT_CENSUS_BENCHMARKS=ON (default
# build/bench; build/bench-x86 for the 32-bit build); each N (default
# 100000 2000000) is a number of values drawn uniformly from 0..1410065407
# with a fixed seed. The files are on tmpfs (/dev/shm), so that the disk
# does not count. digit_census and the floor run in turn, seven pairs, and
# the medians are given with the median of the pairs' ratios. With valgrind
# installed, instructions per value are counted at the margin (2N values
# less N, for the first N), so that start-up is left out, and split by
# the source files they come from: the tally, the line, the reading, the
# driver.
set -euo pipefail

build=${1:-build/bench}
shift || true
sizes=("$@")
((${#sizes[@]})) || sizes=(100000 2000000)
census=$(realpath "$build/src/digit_census")
floor=$(realpath "$build/bench/write_floor")
stdio=$(realpath "$build/bench/stdio_census")
make_input=$(realpath "$build/bench/make_input")
work=$(mktemp -d /dev/shm/census-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"
pairs=7

# Wall seconds of one run of "$@", after removing out.txt, to the
# microsecond.
wall() {
  rm -f out.txt
  local start=$EPOCHREALTIME
  "$@" >/dev/null 2>&1
  local end=$EPOCHREALTIME
  echo "$start $end" | awk '{ printf "%.6f\n", $2 - $1 }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Anonymous memory of digit_census, in KiB, read while it waits on an
# in.txt pipe held open after the count.
anonymous_kib() {
  rm -f in.fifo out.txt
  mkfifo in.fifo
  ln -sf in.fifo in.txt
  { head -c 4 values.txt; sleep 1; } > in.fifo &
  local feeder=$!
  "$census" 2>/dev/null &
  local pid=$!
  sleep 0.5
  awk '/^Anonymous:/ { print $2 }' "/proc/$pid/smaps_rollup"
  wait "$pid" 2>/dev/null || true
  wait "$feeder" 2>/dev/null || true
  rm -f in.txt in.fifo
}

echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')"
echo "build: $build"
for n in "${sizes[@]}"; do
  "$make_input" "$n" > values.txt
  cp values.txt in.txt
  "$stdio" && mv out.txt stdio_out.txt
  "$census"
  cmp -s out.txt stdio_out.txt || { echo "outputs differ for N=$n" >&2; exit 1; }
  bytes=$(stat -c %s out.txt)
  : > census.t; : > floor.t; : > ratio.t
  wall "$census" > /dev/null  # warm-up
  for _ in $(seq "$pairs"); do
    c=$(wall "$census"); f=$(wall "$floor" "$bytes")
    echo "$c" >> census.t; echo "$f" >> floor.t
    echo "$c $f" | awk '{ print $1 / $2 }' >> ratio.t
  done
  t_stdio=$(wall "$stdio")
  printf '\nN = %d values, out.txt %d bytes, %d pairs\n' "$n" "$bytes" "$pairs"
  printf '  digit_census  %.4f s (median; %.4f-%.4f)\n' "$(median < census.t)" "$(sort -g census.t | head -1)" "$(sort -g census.t | tail -1)"
  printf '  write floor   %.4f s (median; %.4f-%.4f)\n' "$(median < floor.t)" "$(sort -g floor.t | head -1)" "$(sort -g floor.t | tail -1)"
  printf '  against the floor: %.2fx (median of the pairs; %.2f-%.2f)\n' "$(median < ratio.t)" "$(sort -g ratio.t | head -1)" "$(sort -g ratio.t | tail -1)"
  printf '  stdio transcription, once: %.3f s\n' "$t_stdio"
  printf '  anonymous memory: %s KiB\n' "$(anonymous_kib)"
done

if command -v valgrind >/dev/null && command -v callgrind_annotate >/dev/null; then
  n=${sizes[0]}
  # Instructions of each source file, for an in.txt of N values.
  by_file() {
    "$make_input" "$1" > in.txt
    rm -f out.txt
    valgrind --tool=callgrind --callgrind-out-file=cg.out "$census" >/dev/null 2>&1
    # The instructions of each source file, inlined code under its own
    # file by the debug information: file:function rows.
    callgrind_annotate --threshold=100 cg.out 2>/dev/null | awk '
      /PROGRAM TOTALS/ { gsub(",", "", $1); print "total", $1; next }
      $1 ~ /^[0-9,]+$/ && $2 ~ /^\(/ {
        gsub(",", "", $1)
        for (i = 3; i <= NF; i++) if ($i ~ /:/) { split($i, at, ":"); sum[at[1]] += $1; break }
      }
      END { for (f in sum) print f, sum[f] }'
  }
  by_file "$n" > one.cg
  by_file $((2 * n)) > two.cg
  part() {  # the instructions a value of the files matching $1
    awk -v re="$1" -v n="$n" 'FNR == NR { if ($1 ~ re) a += $2; next } $1 ~ re { b += $2 } END { printf "%.0f", (b - a) / n }' one.cg two.cg
  }
  printf '\ninstructions per value, at the margin (%d values less %d):\n' $((2 * n)) "$n"
  printf '  total %s: tally %s, line %s, reading %s, driver %s, inline copies %s\n' \
    "$(part '^total$')" "$(part 'digit_tally')" "$(part 'line_formatter|mmintrin')" \
    "$(part 'number_reader')" "$(part 'main\\.cpp')" "$(part 'string_fortified|string\\.h')"
  echo "  (the line with its SSE2 intrinsics; inline copies: memcpy of a constant size,"
  echo "  in the line and the reading, which the debug information files under the"
  echo "  string header)"
fi
