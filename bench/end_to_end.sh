#!/usr/bin/env bash
# End-to-end benchmark of digit_census against a plain stdio transcription
# of the same job and against a plain copy of the out.txt it writes.
#
#   bench/end_to_end.sh [BUILD_DIR [N ...]]
#
# BUILD_DIR is a Release build with -DDIGIT_CENSUS_BENCHMARKS=ON (default
# build/bench); each N (default 100000 2000000) is a number of values drawn
# uniformly from 0..1410065407 with a fixed seed. Each command runs five
# times and the fastest run counts, by wall time, with its user + system
# CPU time beside it. With valgrind installed, the first N is also counted
# in instructions per value.
set -euo pipefail

build=${1:-build/bench}
shift || true
sizes=("$@")
((${#sizes[@]})) || sizes=(100000 2000000)
census=$(realpath "$build/src/digit_census")
stdio=$(realpath "$build/bench/stdio_census")
make_input=$(realpath "$build/bench/make_input")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Runs "$@" five times, each time after removing the file it writes, $1;
# prints the wall time of the fastest run and its user + system CPU time,
# in seconds.
best_of_five() {
  local written=$1 best=999999 cpu=0 t real user sys
  shift
  for _ in 1 2 3 4 5; do
    rm -f "$written"
    sync
    t=$( { TIMEFORMAT='%3R %3U %3S'; time "$@" >/dev/null 2>&1; } 2>&1 )
    read -r real user sys <<<"$t"
    if (($(echo "$real < $best" | bc -l))); then
      best=$real
      cpu=$(echo "$user + $sys" | bc -l)
    fi
  done
  echo "$best $cpu"
}

# Peak resident memory of one run of "$@", in KiB.
peak_kib() {
  rm -f out.txt
  /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1
}

copy_out() { cat out.txt > copy.txt; }

echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')"
for n in "${sizes[@]}"; do
  "$make_input" "$n" > in.txt
  read -r t_stdio c_stdio <<<"$(best_of_five out.txt "$stdio")"
  mv out.txt stdio_out.txt
  read -r t_census c_census <<<"$(best_of_five out.txt "$census")"
  cmp -s out.txt stdio_out.txt || { echo "outputs differ for N=$n" >&2; exit 1; }
  bytes=$(stat -c %s out.txt)
  read -r t_copy c_copy <<<"$(best_of_five copy.txt copy_out)"
  printf '\nN = %d values, out.txt %d bytes\n' "$n" "$bytes"
  printf '  %-14s %8.3f s wall %8.3f s cpu %12.0f values/s  %8.1f MB/s\n' \
    digit_census "$t_census" "$c_census" "$(echo "$n / $t_census" | bc -l)" "$(echo "$bytes / $t_census / 1000000" | bc -l)" \
    stdio_census "$t_stdio" "$c_stdio" "$(echo "$n / $t_stdio" | bc -l)" "$(echo "$bytes / $t_stdio / 1000000" | bc -l)" \
    "cat out.txt" "$t_copy" "$c_copy" "$(echo "$n / $t_copy" | bc -l)" "$(echo "$bytes / $t_copy / 1000000" | bc -l)"
  printf '  speed-up over stdio: %.1fx; time against the copy: %.2fx\n' \
    "$(echo "$t_stdio / $t_census" | bc -l)" "$(echo "$t_census / $t_copy" | bc -l)"
  if [ -x /usr/bin/time ]; then
    printf '  peak resident memory: %d KiB\n' "$(peak_kib "$census")"
  fi
done

if command -v valgrind >/dev/null; then
  "$make_input" "${sizes[0]}" > in.txt
  rm -f out.txt
  total=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null "$census" 2>&1 |
    sed -n 's/.*Collected : *\([0-9]*\).*/\1/p')
  printf '\ninstructions per value (callgrind, N = %d): %.0f\n' "${sizes[0]}" "$(echo "$total / ${sizes[0]}" | bc -l)"
fi
