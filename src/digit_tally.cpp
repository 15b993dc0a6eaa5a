#include "digit_tally.h"

#include <bit>
#include <cassert>

#include "decimal_fraction.h"

// Aligned so that the tally can add to it four counts at a time.
alignas(16) std::uint32_t digit_counts[10];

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
// The first two depend on a position's digit alone, so n is taken two
// digits at a time, and a table holds for each pair position and pair
// what the pair adds to each of the ten counts: five lookups replace most
// of the work of ten positions. Only the low + 1 terms are left to add one
// at a time.
//
// n is taken as ten digits, padded with leading zeros, so that every value
// takes the same five steps and none of them branches. A padding position
// has low = n and cur = 0, and so adds n + 1 - p to digit 0; one term at the
// end takes those back.
//
// The sums wrap on the way, but modulo 2^32 they come out exact wherever
// the true counts fit, which is up to max_exact_value.

namespace {

constexpr int pair_positions = 5;

// A row: what a pair adds to the ten counts, then the pair's units and
// tens digits, where the four-at-a-time sum of the rows has room for them
// and a row's lookup brings them along.
constexpr int row_width = 12;
constexpr int units_lane = 10;
constexpr int tens_lane = 11;

struct tally_tables {
  // What the pair c at pair position i (weight p = 100^i) adds to each
  // count, but for the low + 1 terms. So that both digits of the pair can
  // take the same low + 1, n mod p + 1, the tens digit's row holds the
  // rest of its own: units * p.
  alignas(16) std::uint32_t pair_row[pair_positions][100][row_width];
  // The sum of 10^j over the padding positions j = length .. 9 of a number
  // of the given length, modulo 2^32.
  std::uint32_t padding_weight[11];
  // 10^k for k = 0 .. 9, the bounds of the lengths.
  std::uint32_t power_of_ten[10];

  constexpr tally_tables() : pair_row(), padding_weight(), power_of_ten() {
    std::uint32_t weight[10] = {};  // j * 10^(j-1)
    std::uint32_t p = 1;
    for (std::uint32_t j = 1; j < 10; ++j, p *= 10) weight[j] = j * p;
    p = 1;
    for (int i = 0; i < pair_positions; ++i, p *= 100) {
      for (std::uint32_t c = 0; c < 100; ++c) {
        const std::uint32_t u = c % 10;
        const std::uint32_t t = c / 10;
        std::uint32_t* row = pair_row[i][c];
        const std::uint32_t common = u * weight[2 * i] + t * weight[2 * i + 1];
        for (std::uint32_t k = 0; k < 10; ++k) row[k] = common;
        for (std::uint32_t k = 1; k < 10; ++k) {
          if (u > k) row[k] += p;
          if (t > k) row[k] += 10 * p;
        }
        if (u == 0) row[0] -= p;
        if (t == 0) row[0] -= 10 * p;
        row[t] += u * p;
        row[units_lane] = u;
        row[tens_lane] = t;
      }
    }
    p = 1;
    for (int k = 0; k < 10; ++k, p *= 10) power_of_ten[k] = p;
    for (int length = 0; length <= 10; ++length)
      for (int j = length; j < 10; ++j)
        padding_weight[length] += power_of_ten[j];
  }
};
constexpr tally_tables tables;

// Returns the number of decimal digits of n, 0 for 0.
inline std::uint32_t decimal_length(std::uint32_t n) {
  // 1233 / 4096 is just above log10(2): a guess that is exact or one short.
  // n | 1 has the bit width of n, but 0, and spares the test for 0.
  const auto guess =
      (static_cast<std::uint32_t>(std::bit_width(n | 1)) * 1233) >> 12;
  return guess + (n >= tables.power_of_ten[guess]);
}

#if defined(DIGIT_CENSUS_DECIMAL_FRACTION)
// Sets pair[i] to the digits of n of weight 10^(2i) and 10^(2i+1), from the
// top down: a multiplication by 100 for each, not a division.
inline void split_into_pairs(std::uint32_t n,
                             std::uint32_t (&pair)[pair_positions]) {
  uint128 f = over_10e8(n);
  pair[pair_positions - 1] = static_cast<std::uint32_t>(f >> 64);
#pragma GCC unroll 4
  for (int i = pair_positions - 2; i >= 0; --i) pair[i] = next_digits(f, 100);
}
#else
// Sets pair[i] to the digits of n of weight 10^(2i) and 10^(2i+1).
inline void split_into_pairs(std::uint32_t n,
                             std::uint32_t (&pair)[pair_positions]) {
  for (int i = 0; i < pair_positions; ++i, n /= 100) pair[i] = n % 100;
}
#endif

#if defined(__GNUC__) && defined(__SSE2__)
// One SSE2 addition takes four counts; GCC's vector type says so without
// intrinsics.
typedef std::uint32_t four_counts __attribute__((vector_size(16), may_alias));

// Adds the rows of the five pairs and the padding term to digit_counts.
inline void add_pair_rows(const std::uint32_t (&pair)[pair_positions],
                          std::uint32_t padding_term) {
  const auto* row =
      reinterpret_cast<const four_counts*>(tables.pair_row[0][pair[0]]);
  four_counts low_four = row[0], mid_four = row[1], top_two = row[2];
#pragma GCC unroll 4
  for (int i = 1; i < pair_positions; ++i) {
    row = reinterpret_cast<const four_counts*>(tables.pair_row[i][pair[i]]);
    low_four += row[0];
    mid_four += row[1];
    top_two += row[2];
  }
  low_four[0] += padding_term;
  auto* counts = reinterpret_cast<four_counts*>(digit_counts);
  counts[0] += low_four;
  counts[1] += mid_four;
  digit_counts[8] += top_two[0];
  digit_counts[9] += top_two[1];
}
#else
// Adds the rows of the five pairs and the padding term to digit_counts.
inline void add_pair_rows(const std::uint32_t (&pair)[pair_positions],
                          std::uint32_t padding_term) {
  std::uint32_t sum[10];
  for (int k = 0; k < 10; ++k) sum[k] = tables.pair_row[0][pair[0]][k];
  for (int i = 1; i < pair_positions; ++i)
    for (int k = 0; k < 10; ++k) sum[k] += tables.pair_row[i][pair[i]][k];
  sum[0] += padding_term;
  for (int k = 0; k < 10; ++k) digit_counts[k] += sum[k];
}
#endif

}  // namespace

void count_digits(std::uint32_t n) {
  assert(n <= max_exact_value);
  std::uint32_t pair[pair_positions];
  split_into_pairs(n, pair);
  const std::uint32_t length = decimal_length(n);
  // Takes back n + 1 - p from each padding position.
  const std::uint32_t padding_term =
      tables.padding_weight[length] - (10 - length) * (n + 1);
  add_pair_rows(pair, padding_term);
  // After the rows, not among them: a count that has just taken a single
  // add must not then be read four at a time, which would wait for the
  // add to reach memory.
  std::uint32_t low_plus_one = 1;
  std::uint32_t p = 1;
#pragma GCC unroll 5
  for (int i = 0; i < pair_positions; ++i, p *= 100) {
    const std::uint32_t* row = tables.pair_row[i][pair[i]];
    digit_counts[row[units_lane]] += low_plus_one;
    digit_counts[row[tens_lane]] += low_plus_one;
    low_plus_one += pair[i] * p;
  }
}
