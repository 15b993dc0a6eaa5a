#include "digit_tally.h"

#include <cassert>

std::uint32_t digit_counts[10];

// Each count is a sum over the decimal positions of n. At the position of
// weight p, with digit cur, the number formed by the digits above it high
// and the number formed by the digits below it low, every digit is used
// high * p times; digits 1 .. cur-1 p times more; cur low + 1 times more;
// and where cur is 0, digit 0 p times fewer, since the leading zeros of the
// block 0 .. p-1 are never written.
//
// Regrouped, so that a position costs two counter updates, and no loop
// over the digits below cur:
//   - high * p, which every digit gets, is summed once and added at the end;
//   - the table is turned into differences, each count less the one before,
//     and summed back at the end, so that a range of digits that all gain
//     the same touches only its two ends;
//   - "digits 1 .. cur-1 gain p" and "where cur is 0, digit 0 loses p" are
//     then one rule: entry 1 gains p and entry cur loses it; the gains of
//     entry 1 are summed and added once;
//   - "cur gains low + 1": entry cur gains it and entry cur + 1 loses it.
//
// cur and high come from n divided by 10 once per position, never from
// p * 10, which wraps after 10^9. The other sums wrap on the way, but
// modulo 2^32 the counts come out exact wherever they fit, which is up to
// max_exact_value.

void count_digits(std::uint32_t n) {
  assert(n <= max_exact_value);
  for (int d = 9; d > 0; --d) digit_counts[d] -= digit_counts[d - 1];

  std::uint32_t p = 1;
  std::uint32_t low_plus_one = 1;  // n mod p, plus 1
  std::uint32_t shared = 0;        // the sum of high * p
  std::uint32_t weights = 0;       // the sum of p
  for (std::uint32_t q = n; q != 0; p *= 10) {
    const std::uint32_t high = q / 10;
    const std::uint32_t cur = q - high * 10;
    shared += high * p;
    weights += p;
    digit_counts[cur] += low_plus_one - p;
    if (cur != 9) digit_counts[cur + 1] -= low_plus_one;
    low_plus_one += cur * p;
    q = high;
  }
  digit_counts[0] += shared;
  digit_counts[1] += weights;

  for (int d = 1; d < 10; ++d) digit_counts[d] += digit_counts[d - 1];
}
