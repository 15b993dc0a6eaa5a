// Runs the program's two steps for a value, count_digits and format_line,
// over values that reach every path of each: every n to 3,000, every
// m * 10^k and its three neighbours on each side, and random values of
// every length, then checks each line against the plain form, so that a
// coverage build shows what no value reaches.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "digit_tally.h"
#include "line_formatter.h"
#include "reference_counts.h"

int main() {
  std::vector<std::uint32_t> values =
      reference::near_leading_digit_changes(3, 0, max_exact_value);
  for (std::uint32_t n = 0; n <= 3000; ++n) values.push_back(n);
  std::mt19937 rng(20261231);
  for (std::uint64_t low = 1; low <= 1000000000; low *= 10) {
    const std::uint64_t high =
        low * 10 - 1 < max_exact_value ? low * 10 - 1 : max_exact_value;
    std::uniform_int_distribution<std::uint32_t> value(
        static_cast<std::uint32_t>(low), static_cast<std::uint32_t>(high));
    for (int i = 0; i < 20000; ++i) values.push_back(value(rng));
  }
  values.push_back(max_exact_value);

  char line[max_line_size];
  char plain[max_line_size];
  for (const std::uint32_t n : values) {
    std::memset(digit_counts, 0, sizeof digit_counts);
    count_digits(n);
    const char* const end = format_line(digit_counts, line);
    const char* const plain_end = format_each_count(digit_counts, plain);
    if (end - line != plain_end - plain ||
        std::memcmp(line, plain, static_cast<std::size_t>(end - line)) != 0) {
      std::fprintf(stderr, "sweep: the line of %u is not the plain form's\n",
                   n);
      return 1;
    }
  }
  std::printf("sweep: %zu values\n", values.size());
  return 0;
}
