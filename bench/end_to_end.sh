#!/usr/bin/env bash
# End-to-end benchmark of digit_census against the floor of its job, the
# same bytes written to out.txt in binary from one block in memory
# (write_floor), and against a plain stdio transcription of the job.
#
#   bench/end_to_end.sh [--max MAX]... [--pairs P] [--against OTHER_DIR]
#                       [BUILD_DIR [N]]
#
# BUILD_DIR is a Release build with -DDIGIT_CENSUS_BENCHMARKS=ON (default
# build/bench; build/bench-x86 for the 32-bit Linux build, build/bench-windows
# for the Windows build, run under wine). N (default 2000000) values are
# drawn uniformly from 0..MAX with a fixed seed, for each MAX given (default
# 999, 99999 and 1410065407, which is 10^10 mod 2^32 less one: the top of
# the range where passes that take a digit as n mod (p * 10) / p, p * 10 in
# 32 bits, are exact), and 2N values besides, for the ratio at the
# margin: (census(2N) - census(N)) / (floor(2N) - floor(N)), which leaves
# out what a run costs whatever its size, wine's start-up among it. The
# files are on tmpfs (/dev/shm), so that the disk does not count.
# digit_census and the floor run in turn, seven pairs, and the medians are
# given with the median of the pairs' ratios. Under wine one wine server,
# started first, serves every run. On Linux, with valgrind installed,
# instructions per value are counted at the margin (200,000 values less
# 100,000), split by the source files they come from: the tally, the
# line, the reading, the driver.
#
# With --against OTHER_DIR, another build of the same kind (say, of an
# earlier commit), the two digit_census run in pairs instead, P of them
# (--pairs, default 21), in both orders by turns (ABBA ...), on the N
# values of each MAX: out.txt must be the same bytes from both and from
# the stdio transcription; the ratio BUILD_DIR / OTHER_DIR of each pair,
# their median and spread, over all pairs and for each order, is given.
set -euo pipefail

maxes=()
pairs=
against=
while [ "${1:-}" != "" ] && [ "${1#--}" != "$1" ]; do
  case $1 in
    --max) maxes+=("$2") ;;
    --pairs) pairs=$2 ;;
    --against) against=$2 ;;
    *) echo "usage: $0 [--max MAX]... [--pairs P] [--against OTHER_DIR] [BUILD_DIR [N]]" >&2; exit 64 ;;
  esac
  shift 2
done
((${#maxes[@]})) || maxes=(999 99999 1410065407)
build=${1:-build/bench}
n=${2:-2000000}
pairs=${pairs:-$([ -n "$against" ] && echo 21 || echo 7)}

exe=
run=()
if [ -e "$build/src/digit_census.exe" ]; then
  exe=.exe
  run=(wine)
fi
census=$(realpath "$build/src/digit_census$exe")
other=
[ -z "$against" ] || other=$(realpath "$against/src/digit_census$exe")
floor=$(realpath "$build/bench/write_floor$exe")
stdio=$(realpath "$build/bench/stdio_census$exe")
make_input=$(realpath "$build/bench/make_input$exe")
work=$(mktemp -d /dev/shm/census-bench.XXXXXX)
cleanup() {
  if [ -n "$exe" ]; then wineserver -k 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"

# Under wine, a prefix of the run's own, or the one BENCH_WINEPREFIX names
# (kept between runs, which spares each its first start of some seconds).
if [ -n "$exe" ]; then
  export WINEPREFIX=${BENCH_WINEPREFIX:-$work/wineprefix} WINEDEBUG=-all
  mkdir -p "$WINEPREFIX"
  wineserver -p
  wineboot --init >/dev/null 2>&1
fi

# Wall seconds of one run of "$@", after removing out.txt, to the
# microsecond.
wall() {
  rm -f out.txt
  local start=$EPOCHREALTIME
  "${run[@]}" "$@" >/dev/null 2>&1
  local end=$EPOCHREALTIME
  echo "$start $end" | awk '{ printf "%.6f\n", $2 - $1 }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
spread() { printf '%.4f-%.4f' "$(sort -g "$1" | head -1)" "$(sort -g "$1" | tail -1)"; }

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

# Times digit_census and the floor in turn on the values of $1, into
# census.$1, floor.$1 and ratio.$1; sets bytes to the size of out.txt.
time_pairs() {
  cp "$1" in.txt
  "${run[@]}" "$census"
  bytes=$(stat -c %s out.txt)
  : > "census.$1"; : > "floor.$1"; : > "ratio.$1"
  wall "$census" > /dev/null  # warm-up
  local c f
  for _ in $(seq "$pairs"); do
    c=$(wall "$census"); f=$(wall "$floor" "$bytes")
    echo "$c" >> "census.$1"; echo "$f" >> "floor.$1"
    echo "$c $f" | awk '{ print $1 / $2 }' >> "ratio.$1"
  done
}

echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')"
echo "build: $build${exe:+, under wine}"

if [ -n "$against" ]; then
  echo "against: $against, $pairs pairs in both orders by turns"
  for max in "${maxes[@]}"; do
    "${run[@]}" "$make_input" "$n" "$max" > in.txt
    "${run[@]}" "$stdio" && mv out.txt stdio_out.txt
    "${run[@]}" "$other" && mv out.txt other_out.txt
    "${run[@]}" "$census"
    cmp -s out.txt stdio_out.txt && cmp -s out.txt other_out.txt ||
      { echo "outputs differ for 0..$max" >&2; exit 1; }
    wall "$census" > /dev/null; wall "$other" > /dev/null  # warm-up
    : > ratio.all; : > ratio.first; : > ratio.second
    for i in $(seq "$pairs"); do
      if ((i % 2)); then
        a=$(wall "$census"); b=$(wall "$other"); order=first
      else
        b=$(wall "$other"); a=$(wall "$census"); order=second
      fi
      echo "$a $b" | awk '{ print $1 / $2 }' | tee -a ratio.all >> "ratio.$order"
    done
    printf '\n%d values in 0..%d: %s / %s\n' "$n" "$max" "$build" "$against"
    printf '  all pairs:       %.3f (median; %s)\n' "$(median < ratio.all)" "$(spread ratio.all)"
    printf '  this one first:  %.3f (median; %s)\n' "$(median < ratio.first)" "$(spread ratio.first)"
    printf '  the other first: %.3f (median; %s)\n' "$(median < ratio.second)" "$(spread ratio.second)"
  done
  exit 0
fi
for max in "${maxes[@]}"; do
  "${run[@]}" "$make_input" "$n" "$max" > values.txt
  "${run[@]}" "$make_input" $((2 * n)) "$max" > values2.txt
  cp values.txt in.txt
  t_stdio=$(wall "$stdio")
  mv out.txt stdio_out.txt
  "${run[@]}" "$census"
  cmp -s out.txt stdio_out.txt || { echo "outputs differ for 0..$max" >&2; exit 1; }
  time_pairs values.txt
  one=$bytes
  time_pairs values2.txt
  margin=$(awk -v c1="$(median < census.values.txt)" -v c2="$(median < census.values2.txt)" \
    -v f1="$(median < floor.values.txt)" -v f2="$(median < floor.values2.txt)" \
    'BEGIN { printf "%.2f", (c2 - c1) / (f2 - f1) }')
  printf '\n%d values in 0..%d, out.txt %d bytes, %d pairs\n' "$n" "$max" "$one" "$pairs"
  printf '  digit_census  %.4f s (median; %s)\n' "$(median < census.values.txt)" "$(spread census.values.txt)"
  printf '  write floor   %.4f s (median; %s)\n' "$(median < floor.values.txt)" "$(spread floor.values.txt)"
  printf '  against the floor: %.2fx (median of the pairs; %s); at the margin, %d values less %d: %sx\n' \
    "$(median < ratio.values.txt)" "$(spread ratio.values.txt)" $((2 * n)) "$n" "$margin"
  printf '  stdio transcription, once: %.3f s\n' "$t_stdio"
  if [ -z "$exe" ]; then
    printf '  anonymous memory: %s KiB\n' "$(anonymous_kib)"
  fi
done

if [ -z "$exe" ] && command -v valgrind >/dev/null && command -v callgrind_annotate >/dev/null; then
  small=100000
  # Instructions of each source file, for an in.txt of N values in 0..MAX.
  by_file() {
    "$make_input" "$1" "$2" > in.txt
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
  part() {  # the instructions a value of the files matching $1
    awk -v re="$1" -v n="$small" 'FNR == NR { if ($1 ~ re) a += $2; next } $1 ~ re { b += $2 } END { printf "%.0f", (b - a) / n }' one.cg two.cg
  }
  printf '\ninstructions per value, at the margin (%d values less %d):\n' $((2 * small)) "$small"
  for max in "${maxes[@]}"; do
    by_file "$small" "$max" > one.cg
    by_file $((2 * small)) "$max" > two.cg
    printf '  0..%d: total %s: tally %s, line %s, reading %s, driver %s, inline copies %s\n' "$max" \
      "$(part '^total$')" "$(part 'digit_tally')" "$(part 'line_formatter|mmintrin')" \
      "$(part 'number_reader')" "$(part 'main\\.cpp|output_block')" "$(part 'string_fortified|string\\.h')"
  done
  echo "  (the line with its SSE2 intrinsics; inline copies: memcpy of a constant size,"
  echo "  in the line and the reading, which the debug information files under the"
  echo "  string header)"
fi
