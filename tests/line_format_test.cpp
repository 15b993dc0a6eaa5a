/*
 * Checks the decimal writer and the two line formatters against text made another way. Single
 * numbers are compared with std::to_string, and format_line with snprintf; format_line then serves
 * as the reference for format_long_line, so a fault in it can show up in both line tests. The
 * random loops stop at the first mismatch, to report one value and not thousands.
 */
#include "line_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

namespace {

// write_decimal returns the end of what it wrote, so the pointer pair gives the length and no
// terminating null is needed.
std::string decimal(std::uint32_t n) {
  char buf[16];
  return std::string(buf, write_decimal(n, buf));
}

TEST(write_decimal_test, powers_of_ten_and_neighbours) {
  EXPECT_EQ(decimal(0), "0");
  EXPECT_EQ(decimal(UINT32_MAX), "4294967295");
  for (std::uint64_t p = 1; p <= 1000000000; p *= 10) {
    for (std::uint64_t n = p - 1; n <= p + 1; ++n) {
      const auto v = static_cast<std::uint32_t>(n);
      EXPECT_EQ(decimal(v), std::to_string(v));
    }
  }
}

// The fixed-point paths change at every length and at 10^8, where the top
// digits split off; zeros inside the number test the rounding.
TEST(write_decimal_test, matches_to_string) {
  for (std::uint32_t n :
       {12u, 100u, 909u, 1001u, 10203u, 99999u, 100001u, 1000001u, 10000001u,
        99999999u, 100000000u, 100000013u, 100000001u, 1000000001u, 1099999999u,
        4000000000u, 4294967294u, 3614311278u})
    EXPECT_EQ(decimal(n), std::to_string(n));
  std::mt19937 rng(1);
  for (int i = 0; i < 1000000; ++i) {
    // The shift of 0 to 31 bits spreads the lengths: unshifted values would nearly all have nine
    // or ten digits.
    const std::uint32_t n = rng() >> (rng() % 32);
    if (decimal(n) != std::to_string(n)) {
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
  // The newline replaces the null left by the last snprintf, so len counts text alone.
  expected[len++] = '\n';
  char line[max_line_size];
  EXPECT_EQ(std::string(line, format_line(counts, line)),
            std::string(expected, len));

  // Ten counts of ten digits, each with two spaces, and the newline make 10 * 12 + 1 = 121
  // characters: max_line_size must be exactly that.
  const std::uint32_t widest[10] = {
      UINT32_MAX, UINT32_MAX, UINT32_MAX, UINT32_MAX, UINT32_MAX,
      UINT32_MAX, UINT32_MAX, UINT32_MAX, UINT32_MAX, UINT32_MAX};
  EXPECT_EQ(format_line(widest, line) - line,
            static_cast<std::ptrdiff_t>(max_line_size));
}

// The long path must write what the general one writes; where the top
// digits split off (10^8, 10^9) and at the ends of their table (0 and 42).
TEST(format_line_test, long_line_matches_format_line) {
  const std::uint32_t edges[] = {10000000u,   10000001u,   99999999u,
                                 100000000u,  100000001u,  999999999u,
                                 1000000000u, 1000000009u, 4199999999u,
                                 4200000000u, 4294967295u};
  std::mt19937 rng(7);
  std::uniform_int_distribution<std::uint32_t> count(10000000u, UINT32_MAX);
  char expected[max_line_size];
  char line[max_line_size];
  for (int i = 0; i < 100000; ++i) {
    std::uint32_t counts[10];
    // The first 11 lines rotate the edges, so that each edge stands once in every column; later
    // lines are random, with no count under eight digits.
    for (int d = 0; d < 10; ++d)
      counts[d] = i < 11 ? edges[(i + d) % 11] : count(rng);
    const std::string want(expected, format_line(counts, expected));
    if (std::string(line, format_long_line(counts, line)) != want) {
      ADD_FAILURE() << "first count " << counts[0];
      return;
    }
  }
}

}  // namespace
