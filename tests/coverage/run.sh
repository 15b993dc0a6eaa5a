#!/usr/bin/env bash
# Coverage of the formatter and the tally: a Clang Debug build of sweep.cpp
# with them, for x86-64 (SSE2) and for plain i686 (no SSE2), each run over
# the sweep's values; then every line and branch of line_formatter.cpp and
# digit_tally.cpp that neither run reached, and the zeros that are the
# tool's (unreached.py says which). Exit status 1 if a line or a branch is
# never run.
#
#   tests/coverage/run.sh [WORK_DIR]
#
# WORK_DIR (default: a new temporary folder) keeps the builds, the
# profiles and the reports, llvm-cov's own view of each file and build.
# Needs clang++, llvm-profdata and llvm-cov (Debian: clang, llvm,
# libclang-rt-14-dev), and the 32-bit C++ library (g++-multilib).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
src=$here/../../src
work=${1:-$(mktemp -d)}
mkdir -p "$work"
cd "$work"

for build in sse2 plain; do
  case $build in
    sse2) target=(-m64) ;;
    plain) target=(-m32 -march=i686 -mno-sse) ;;
  esac
  "${CXX:-clang++}" -std=c++20 -O0 -g "${target[@]}" \
    -fprofile-instr-generate -fcoverage-mapping -I"$src" -I"$here/.." \
    "$here/sweep.cpp" "$src/digit_tally.cpp" "$src/line_formatter.cpp" \
    -o "sweep-$build"
  LLVM_PROFILE_FILE=$build.profraw "./sweep-$build"
  llvm-profdata merge -o "$build.profdata" "$build.profraw"
done

status=0
for file in line_formatter digit_tally; do
  for build in sse2 plain; do
    llvm-cov show "./sweep-$build" -instr-profile="$build.profdata" \
      -show-instantiations=false -show-branches=count \
      "$src/$file.cpp" >"$file.$build.txt"
  done
  python3 "$here/unreached.py" "$file.cpp" "$file.sse2.txt" \
    "$file.plain.txt" || status=1
done
exit $status
