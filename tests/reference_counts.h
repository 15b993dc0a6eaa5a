#ifndef DIGIT_CENSUS_TESTS_REFERENCE_COUNTS_H
#define DIGIT_CENSUS_TESTS_REFERENCE_COUNTS_H

// Independent ways to count the digits of 1 .. n, for checking count_digits:
// the digits of each number, for a brute-force count, and a closed form
// that splits off the leading digit instead of working one position at a
// time. Both in 64 bits, so the results are exact well past what 32-bit
// counters hold.

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform_constants.h"

namespace reference {

using counts = std::array<std::uint64_t, 10>;

// The last n below which a tally that took n's digit at weight p as
// n mod (p * 10) / p, with p * 10 in 32 bits, would still be exact:
// 10^10 mod 2^32, less one. count_digits divides n down instead; the
// tests hold it at this edge, where that slip would show first.
inline constexpr std::uint32_t last_before_weights_wrap = 1410065407u;

// Every m * 10^k, m from 1 to 9, and its neighbours up to reach on each
// side, from lowest up and no higher than highest: where n's leading digit
// or its length changes. In order of m * 10^k, each window in order.
inline std::vector<std::uint32_t> near_leading_digit_changes(
    std::uint64_t reach, std::uint64_t lowest, std::uint64_t highest) {
  std::vector<std::uint32_t> values;
  for (std::uint64_t p = 1; p <= 1000000000; p *= 10)
    for (std::uint64_t m = 1; m <= 9; ++m)
      for (std::uint64_t n = m * p < lowest + reach ? lowest : m * p - reach;
           n <= m * p + reach; ++n)
        if (n <= highest) values.push_back(static_cast<std::uint32_t>(n));
  return values;
}

// Adds the digits of x to c.
inline void add_digits_of(std::uint64_t x, counts& c) {
  for (; x != 0; x /= 10) ++c[x % 10];
}

// Total length of 1 .. x written out, with 0 for x == 0.
inline std::uint64_t total_length(std::uint64_t x) {
  std::uint64_t total = 0;
  for (std::uint64_t from = 1, len = 1; from <= x; from *= 10, ++len) {
    const std::uint64_t to = x < from * 10 - 1 ? x : from * 10 - 1;
    total += (to - from + 1) * len;
  }
  return total;
}

// Counts over 0 .. x with every number padded with zeros to `width` digits.
inline counts padded(std::uint64_t x, unsigned width);

// Counts over 1 .. n, from the leading digit down.
inline counts closed_form(std::uint64_t n) {
  counts c{};
  if (n == 0) return c;
  unsigned len = 1;
  std::uint64_t unit = 1;  // 10^(len-1)
  while (n / unit >= 10) {
    unit *= 10;
    ++len;
  }
  const std::uint64_t lead = n / unit;
  const std::uint64_t rest = n % unit;
  // 1 .. unit-1, the numbers of fewer digits: padded to len-1 digits, each
  // digit stands equally often in each position; then the padding goes.
  const std::uint64_t block = (len - 1) * unit / 10;  // per digit, 0 .. unit-1
  for (auto& count : c) count += block;
  c[0] -= (len - 1) * unit - total_length(unit - 1);
  // unit .. lead*unit-1: leading digits 1 .. lead-1, each over a padded block.
  for (std::uint64_t d = 1; d < lead; ++d) c[d] += unit;
  for (auto& count : c) count += (lead - 1) * block;
  // lead*unit .. n: the leading digit rest+1 times, and 0 .. rest padded.
  c[lead] += rest + 1;
  const counts tail = padded(rest, len - 1);
  for (std::size_t d = 0; d < 10; ++d) c[d] += tail[d];
  return c;
}

inline counts padded(std::uint64_t x, unsigned width) {
  counts c{};
  if (width == 0) return c;
  c = closed_form(x);
  // Zeros of the padding: width for 0 itself, width - len(y) for the rest.
  c[0] += width * (x + 1) - total_length(x);
  return c;
}

// The line of the ten counts as printf writes it: each with "%u  ", then
// the system's line end.
inline std::string line_of_counts(const std::uint32_t* held) {
  std::string text;
  char buf[16];
  for (int d = 0; d < 10; ++d) {
    std::snprintf(buf, sizeof buf, "%u  ", static_cast<unsigned>(held[d]));
    text += buf;
  }
  return text + line_end;
}

// The line the program writes for n, from the closed form, its counts
// modulo 2^32 as the program's counters hold them.
inline std::string line(std::uint64_t n) {
  const counts exact = closed_form(n);
  std::uint32_t held[10];
  for (int d = 0; d < 10; ++d) held[d] = static_cast<std::uint32_t>(exact[d]);
  return line_of_counts(held);
}

}  // namespace reference

#endif
