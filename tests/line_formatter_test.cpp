#include "line_formatter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

// The line of ten counts that are all n: each of the ten places writes it,
// the first with no gap before it, the others behind two spaces.
std::string line_of(std::uint32_t n) {
  const std::uint32_t counts[10] = {n, n, n, n, n, n, n, n, n, n};
  char line[max_line_size];
  return std::string(line, format_line(counts, line));
}

std::string expected_line_of(std::uint32_t n) {
  std::string line;
  for (int d = 0; d < 10; ++d) line += std::to_string(n) + "  ";
  return line + "\n";
}

TEST(format_line_test, counts_at_powers_of_ten_and_neighbours) {
  EXPECT_EQ(line_of(0), expected_line_of(0));
  EXPECT_EQ(line_of(UINT32_MAX), expected_line_of(UINT32_MAX));
  for (std::uint64_t p = 1; p <= 1000000000; p *= 10) {
    for (std::uint64_t n = p - 1; n <= p + 1; ++n) {
      const auto v = static_cast<std::uint32_t>(n);
      EXPECT_EQ(line_of(v), expected_line_of(v));
    }
  }
}

// The fixed-point paths change at every length and at 10^8, where the top
// digits split off; zeros inside the number test the rounding.
TEST(format_line_test, counts_match_to_string) {
  for (std::uint32_t n :
       {12u, 100u, 909u, 1001u, 10203u, 99999u, 100001u, 1000001u, 10000001u,
        99999999u, 100000000u, 100000013u, 100000001u, 1000000001u, 1099999999u,
        4000000000u, 4294967294u, 3614311278u})
    EXPECT_EQ(line_of(n), expected_line_of(n));
  std::mt19937 rng(1);
  for (int i = 0; i < 1000000; ++i) {
    const std::uint32_t n = rng() >> (rng() % 32);
    if (line_of(n) != expected_line_of(n)) {
      ADD_FAILURE() << n;
      return;
    }
  }
}
TEST(format_line_test, matches_printf) {
  const std::uint32_t counts[10] = {
      0, 1, 10, 99, 100, 12345, 999999, 1000000, 123456789, UINT32_MAX};
  char expected[max_line_size + 1];
  int len = 0;
  for (std::uint32_t c : counts)
    len += std::snprintf(expected + len, sizeof expected - len, "%u  ",
                         static_cast<unsigned>(c));
  expected[len++] = '\n';
  char line[max_line_size];
  EXPECT_EQ(std::string(line, format_line(counts, line)),
            std::string(expected, len));

  const std::uint32_t widest[10] = {
      UINT32_MAX, UINT32_MAX, UINT32_MAX, UINT32_MAX, UINT32_MAX,
      UINT32_MAX, UINT32_MAX, UINT32_MAX, UINT32_MAX, UINT32_MAX};
  EXPECT_EQ(format_line(widest, line) - line,
            static_cast<std::ptrdiff_t>(max_line_size));
}

std::string expected_line(const std::uint32_t* counts) {
  std::string line;
  for (int d = 0; d < 10; ++d) line += std::to_string(counts[d]) + "  ";
  return line + "\n";
}

// Lines take their path by the lengths of their counts, digit 0's the
// smallest and digit 1's the largest: every boundary of a count's length, at
// every position of the line, within the counts of each path, from 0 to 9999,
// from 10^4 to below 10^8, and across the two.
TEST(format_line_test, lines_of_every_count_length_match_to_string) {
  const std::vector<std::uint32_t> boundaries = {
      0,      1,      9,       10,      11,       99,       100,      101,
      999,    1000,   1001,    9998,    9999,     10000,    10001,    99999,
      100000, 999999, 1000000, 9999999, 10000000, 99999999, 100000000};
  const std::uint32_t ranges[][2] = {
      {0, 9999}, {10000, 99999999}, {0, 99999999}, {9999, 10000}};
  char line[max_line_size];
  for (const auto& range : ranges) {
    for (int d = 0; d < 10; ++d) {
      for (const std::uint32_t b : boundaries) {
        if (b < range[0] || b > range[1]) continue;
        // As in every line of the tally, digit 0's count is the smallest
        // and digit 1's the largest.
        std::uint32_t counts[10];
        for (auto& c : counts) c = d == 0 ? std::max(b, range[0]) : range[0];
        counts[d] = b;
        counts[1] = *std::max_element(counts, counts + 10);
        EXPECT_EQ(std::string(line, format_line(counts, line)),
                  expected_line(counts))
            << "count " << b << " at " << d;
      }
    }
  }
}

// Lines whose counts all have eight digits or more take the long path; it
// must write what printf writes, where the top digits split off (10^8,
// 10^9) and at the ends of their table (0 and 42).
TEST(format_line_test, long_line_matches_printf) {
  const std::uint32_t edges[] = {10000000u,   10000001u,   99999999u,
                                 100000000u,  100000001u,  999999999u,
                                 1000000000u, 1000000009u, 4199999999u,
                                 4200000000u, 4294967295u};
  std::mt19937 rng(7);
  std::uniform_int_distribution<std::uint32_t> count(10000000u, UINT32_MAX);
  char line[max_line_size];
  for (int i = 0; i < 100000; ++i) {
    std::uint32_t counts[10];
    std::string want;
    for (int d = 0; d < 10; ++d) {
      counts[d] = i < 11 ? edges[(i + d) % 11] : count(rng);
      want += std::to_string(counts[d]) + "  ";
    }
    want += "\n";
    if (std::string(line, format_line(counts, line)) != want) {
      ADD_FAILURE() << "first count " << counts[0];
      return;
    }
  }
}

}  // namespace
