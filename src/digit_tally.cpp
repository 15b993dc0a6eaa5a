#include "digit_tally.h"

#include <cassert>
#include <cstddef>

// Aligned to 16 bytes, so that the driver clears it between values in a
// few aligned wide stores.
alignas(16) std::uint32_t digit_counts[10];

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

namespace {

// Turns each count of the table into its difference from the one before.
inline void to_differences() {
  for (int d = 9; d > 0; --d) digit_counts[d] -= digit_counts[d - 1];
}

// Sums the differences back into counts, after adding first to the
// difference of digit 0 and second to that of digit 1. One count at a
// time: the sums are a chain, and four at a time would first wait for the
// single updates of the positions to reach memory.
inline void to_counts(std::uint32_t first, std::uint32_t second) {
  std::uint32_t sum = digit_counts[0] += first;
  sum = digit_counts[1] += sum + second;
#pragma GCC unroll 8
  for (int d = 2; d < 10; ++d) sum = digit_counts[d] += sum;
}

}  // namespace

void count_digits(std::uint32_t n) {
  assert(n <= max_exact_value);
  if (n == 0) return;
  to_differences();

  std::uint32_t p = 1;
  std::uint32_t low_plus_one = 1;  // n mod p, plus 1
  std::uint32_t shared = 0;        // the sum of high * p
  for (std::uint32_t q = n;;) {
    const std::uint32_t high = q / 10;
    // Of the index's width, so that it needs no widening to address.
    const std::size_t cur = std::size_t{q} - std::size_t{high} * 10;
    digit_counts[cur] += low_plus_one - p;
    // Digit 9 has no entry above it, so there the update is masked to
    // nothing: as a branch, it was mispredicted at one position in ten.
    const auto below_nine = static_cast<std::uint32_t>(cur != 9);
    digit_counts[cur + below_nine] -= low_plus_one & (0u - below_nine);
    if (high == 0) break;
    shared += high * p;
    low_plus_one += static_cast<std::uint32_t>(cur) * p;
    p *= 10;
    q = high;
  }
  // The sum of p over the positions, 1 + 10 + ... + p, from the last p
  // alone: p and (p - 1) / 9. The division is exact, so a multiplication
  // by the inverse of 9 modulo 2^32 does it.
  const std::uint32_t weights = p + (p - 1) * 0x38E38E39u;

  to_counts(shared, weights);
}
