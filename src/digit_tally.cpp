#include "digit_tally.h"

#include <cassert>

std::uint32_t digit_counts[10];

// Each count is a sum over the decimal positions of n. At the position of
// weight p, with digit cur, the number formed by the digits above it high
// and the number formed by the digits below it low: every digit is used
// high * p times; digits 1 .. cur-1 p times more; cur low + 1 times more;
// and where cur is 0, digit 0 p times fewer, since the leading zeros of the
// block 0 .. p-1 are never written.
//
// The per-digit terms go into a difference table and are spread over the
// digits once at the end: four updates per position instead of up to
// nineteen.
//
// Walking n digit by digit keeps p, low and high * p at or below n, so no
// intermediate wraps. The counters do wrap on the way (digit 0 takes p off
// before it gets high * p), but modulo 2^32 the sums come out exact
// wherever the true counts fit, which is up to max_exact_value.
void count_digits(std::uint32_t n) {
  assert(n <= max_exact_value);
  std::uint32_t common = 0;     // added to every digit
  std::uint32_t step[11] = {};  // digit d gets step[0] + ... + step[d]
  std::uint32_t p = 1;
  std::uint32_t low = 0;
  for (std::uint32_t q = n; q != 0;) {
    const std::uint32_t high = q / 10;
    const std::uint32_t cur = q % 10;
    common += high * p;
    // p for digits 1 .. cur-1. For cur == 0 the two terms below cancel on
    // digits 1 and up and leave digit 0 with low + 1 - p.
    step[1] += p;
    step[cur] += low + 1 - p;
    step[cur + 1] -= low + 1;
    low += cur * p;
    p *= 10;  // wraps after the weight 10^9, but then q is 0 and p unused
    q = high;
  }
  std::uint32_t running = common;
  for (int d = 0; d < 10; ++d) {
    running += step[d];
    digit_counts[d] += running;
  }
}
