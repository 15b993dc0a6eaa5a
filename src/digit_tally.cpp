#include "digit_tally.h"

#include <cassert>

std::uint32_t digit_counts[10];

namespace {

// n is taken two digits at a time, from the units up: integer division is
// slow, and half as many of them halve the length of the chain that each
// step waits on.

// The units and the tens digit of 0 .. 99.
struct pair_digits_table {
  unsigned char units[100];
  unsigned char tens[100];
  constexpr pair_digits_table() : units(), tens() {
    for (int i = 0; i < 100; ++i) {
      units[i] = static_cast<unsigned char>(i % 10);
      tens[i] = static_cast<unsigned char>(i / 10);
    }
  }
};
constexpr pair_digits_table pair_digits;

// What the two digits of a pair at pair position i add to the term that
// every digit gets: j * a_j * 10^(j-1) for each of its positions j. The
// entries wrap from position 5 on, which the sum survives.
struct common_weights_table {
  std::uint32_t of_pair[5][100];
  constexpr common_weights_table() : of_pair() {
    std::uint32_t weight[10] = {};  // j * 10^(j-1)
    std::uint32_t p = 1;
    for (std::uint32_t j = 1; j < 10; ++j, p *= 10) weight[j] = j * p;
    for (int i = 0; i < 5; ++i)
      for (std::uint32_t c = 0; c < 100; ++c)
        of_pair[i][c] = c % 10 * weight[2 * i] + c / 10 * weight[2 * i + 1];
  }
};
constexpr common_weights_table common_weights;

}  // namespace

// Each count is a sum over the decimal positions of n. At the position of
// weight p, with digit cur, the number formed by the digits above it high
// and the number formed by the digits below it low, every digit is used
// high * p times; digits 1 .. cur-1 p times more; cur low + 1 times more;
// and where cur is 0, digit 0 p times fewer, since the leading zeros of the
// block 0 .. p-1 are never written.
//
// Regrouped, with the digits a_j of n:
//   - the term all digits share, the sum of high * p, is the sum of
//     j * a_j * 10^(j-1);
//   - digit k >= 1 gets the p of every position whose digit is above k;
//     digit 0 loses the p of every position whose digit is 0;
//   - digit k gets low + 1 of every position whose digit is k.
// So each position updates only the entries of its own digit, and the sums
// over the digits above k are taken once at the end.
//
// Walking n this way keeps p, low + 1 and high below 2^32. The sums may wrap
// on the way, but modulo 2^32 they come out exact wherever the true counts
// fit, which is up to max_exact_value.
void count_digits(std::uint32_t n) {
  assert(n <= max_exact_value);
  // Per digit, over the positions that hold it: the sum of p, and the sum
  // of low + 1. Neither exceeds 1111111111.
  std::uint32_t weights[10] = {};
  std::uint32_t lows[10] = {};
  std::uint32_t common = 0;
  std::uint32_t p = 1;             // weight of the units of the current pair
  std::uint32_t low_plus_one = 1;  // n mod p, plus one, as the lows take it
  std::uint32_t q = n;             // n / p
  for (int i = 0; q != 0; ++i) {
    const std::uint32_t pair = q % 100;
    const unsigned units = pair_digits.units[pair];
    const unsigned tens = pair_digits.tens[pair];
    common += common_weights.of_pair[i][pair];
    weights[units] += p;
    lows[units] += low_plus_one;
    low_plus_one += units * p;
    // The tens of the top pair of a number of odd length is a leading zero.
    if (q >= 10) {
      weights[tens] += 10 * p;
      lows[tens] += low_plus_one;
    }
    low_plus_one += tens * 10 * p;
    p *= 100;  // wraps after the last pair, but then q is 0
    q /= 100;
  }
  // Digit d >= 1 gets the weights of the digits above it, digit 0 loses
  // its own; the sums first, then one pass over the table that the
  // compiler can do four counters at a time.
  std::uint32_t above[10];
  above[9] = 0;
  for (int d = 8; d > 0; --d) above[d] = above[d + 1] + weights[d + 1];
  above[0] = 0u - weights[0];
  for (int d = 0; d < 10; ++d) digit_counts[d] += common + lows[d] + above[d];
}
