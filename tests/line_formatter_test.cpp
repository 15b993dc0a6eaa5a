#include "line_formatter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "reference_counts.h"

namespace {

using ten_counts = std::array<std::uint32_t, 10>;

// The line through format_line, whose fast paths must agree with the
// plain form: where they do not, both, which match no line.
std::string formatted(const ten_counts& counts) {
  char line[max_line_size];
  char plain_line[max_line_size];
  const std::string fast(line, format_line(counts.data(), line));
  const std::string plain(plain_line,
                          format_each_count(counts.data(), plain_line));
  return fast == plain ? fast : "format_line: " + fast + "| plain: " + plain;
}

// The line through the plain form alone, which takes counts in any order.
std::string formatted_any(const ten_counts& counts) {
  char line[max_line_size];
  return std::string(line, format_each_count(counts.data(), line));
}

std::string expected(const ten_counts& counts) {
  return reference::line_of_counts(counts.data());
}

// Whether format_line takes the counts, as it takes a line of the tally:
// the smallest first, the largest second, and four digits at least in
// every count where the largest has five.
bool tally_shaped_line(const ten_counts& counts) {
  return counts[0] == *std::min_element(counts.begin(), counts.end()) &&
         counts[1] == *std::max_element(counts.begin(), counts.end()) &&
         (counts[1] < 10000 || counts[1] >= 100000 || counts[0] >= 1000);
}

// The counts in the shape of a line of the tally, which format_line
// requires: the smallest first, the largest second.
ten_counts tally_shaped(ten_counts counts) {
  std::swap(counts[0], *std::min_element(counts.begin(), counts.end()));
  std::swap(counts[1], *std::max_element(counts.begin() + 1, counts.end()));
  return counts;
}

// Ten counts that are all n: each of the ten places writes it, the first
// with no gap before it, the others behind two spaces. Every power of ten
// and its neighbours, where the paths change length; 10^8, where the top
// digits split off; zeros inside the number, which test the rounding; and
// a million seeded counts of every length.
TEST(format_line_test, lines_of_one_count_match_printf) {
  std::vector<std::uint32_t> counts = {
      0,          UINT32_MAX, 12,         909,        1001,
      10203,      100001,     1000001,    10000001,   100000013,
      1000000001, 1099999999, 4000000000, 4294967294, 3614311278};
  for (std::uint64_t p = 1; p <= 1000000000; p *= 10)
    for (std::uint64_t n = p - 1; n <= p + 1; ++n)
      counts.push_back(static_cast<std::uint32_t>(n));
  std::mt19937 rng(1);
  for (int i = 0; i < 1000000; ++i) counts.push_back(rng() >> (rng() % 32));
  for (const std::uint32_t n : counts) {
    ten_counts line;
    line.fill(n);
    const std::string want = expected(line);
    if (formatted(line) != want || formatted_any(line) != want) {
      ADD_FAILURE() << "count " << n << ": got " << formatted(line) << " and "
                    << formatted_any(line);
      return;
    }
  }
}

// Every count below 10^7, ten of it to a line, through both entries: the
// products whose exactness the formatter's comments rest on (the seven-digit
// count's 2^48 / 10^6, the five-digit line's leading digit, the six- and
// seven-digit lines' n / 10^4) are checked for every count they take.
TEST(format_line_test, every_count_below_ten_million_matches_to_chars) {
  char want[max_line_size];
  char line[max_line_size];
  for (std::uint32_t n = 0; n < 10000000; ++n) {
    char digits[8];
    char* const digits_end = std::to_chars(digits, digits + 8, n).ptr;
    const auto length = static_cast<std::size_t>(digits_end - digits);
    char* end = want;
    for (int d = 0; d < 10; ++d) {
      end = std::copy(digits, digits_end, end);
      end = std::copy_n("  ", 2, end);
    }
    end = std::copy_n(line_end, line_end_size, end);
    const std::string_view expected_line(want,
                                         static_cast<std::size_t>(end - want));
    ten_counts counts;
    counts.fill(n);
    const std::string_view fast(
        line,
        static_cast<std::size_t>(format_line(counts.data(), line) - line));
    if (fast != expected_line) {
      ADD_FAILURE() << "count " << n << " (" << length
                    << " digits): format_line gives " << fast;
      return;
    }
    const std::string_view plain(
        line, static_cast<std::size_t>(format_each_count(counts.data(), line) -
                                       line));
    if (plain != expected_line) {
      ADD_FAILURE() << "count " << n << ": format_each_count gives " << plain;
      return;
    }
  }
}

// Every count of four digits in a line of five-digit counts, where the
// line's leading digit of each count is 0, a space.
TEST(format_line_test,
     every_four_digit_count_among_five_digit_ones_matches_printf) {
  for (std::uint32_t n = 1000; n < 10000; ++n) {
    ten_counts counts;
    counts.fill(n);
    counts[0] = 1000;
    counts[1] = 99999;
    if (formatted(counts) != expected(counts)) {
      ADD_FAILURE() << "count " << n << ": got " << formatted(counts);
      return;
    }
  }
}

// Counts of every length in one line: in any order through the general
// entry, in the tally's shape through format_line.
TEST(format_line_test, mixed_lengths_match_printf) {
  const ten_counts mixed = {0,     1,      10,      99,        100,
                            12345, 999999, 1000000, 123456789, UINT32_MAX};
  EXPECT_EQ(formatted_any(mixed), expected(mixed));
  EXPECT_EQ(formatted(tally_shaped(mixed)), expected(tally_shaped(mixed)));

  ten_counts widest;
  widest.fill(UINT32_MAX);
  EXPECT_EQ(formatted(widest).size(), max_line_size);
}

// Lines take their path by the lengths of their counts, digit 0's the
// smallest and digit 1's the largest: every boundary of a count's length, at
// every position of the line, within the counts of each path (0 to 9999,
// 1000 to 99999, six digits, seven digits, eight, nine, ten), from 10^4 to
// below 10^8, and across them: through format_line where it takes the
// line, through the plain form always.
TEST(format_line_test, lines_of_every_count_length_match_printf) {
  const std::vector<std::uint32_t> boundaries = {
      0,        1,         9,         10,         11,        99,      100,
      101,      999,       1000,      1001,       9998,      9999,    10000,
      10001,    99999,     100000,    999999,     1000000,   9999999, 10000000,
      99999999, 100000000, 999999999, 1000000000, UINT32_MAX};
  const std::uint32_t ranges[][2] = {{0, 9999},
                                     {1000, 99999},
                                     {100000, 999999},
                                     {1000000, 9999999},
                                     {10000, 99999999},
                                     {0, 99999999},
                                     {9999, 10000},
                                     {10000000, 99999999},
                                     {100000000, 999999999},
                                     {1000000000, UINT32_MAX}};
  for (const auto& range : ranges) {
    for (int d = 0; d < 10; ++d) {
      for (const std::uint32_t b : boundaries) {
        if (b < range[0] || b > range[1]) continue;
        ten_counts counts;
        counts.fill(range[0]);
        if (d == 0) counts.fill(std::max(b, range[0]));
        counts[d] = b;
        counts[1] = *std::max_element(counts.begin(), counts.end());
        if (tally_shaped_line(counts)) {
          EXPECT_EQ(formatted(counts), expected(counts))
              << "count " << b << " at " << d;
        }
        EXPECT_EQ(formatted_any(counts), expected(counts))
            << "count " << b << " at " << d;
      }
    }
  }
}

// Paths for lines whose counts are all of one width must not take a line
// of which one count, or all but one, is a digit wider: at every width,
// the odd count at every position.
TEST(format_line_test, one_count_of_another_width_matches_printf) {
  for (std::uint64_t p = 10; p <= 1000000000; p *= 10) {
    const auto narrow = static_cast<std::uint32_t>(p - 1);
    const auto wide = static_cast<std::uint32_t>(p);
    for (int d = 0; d < 10; ++d) {
      for (const auto& [most, odd] :
           {std::pair{narrow, wide}, {wide, narrow}}) {
        ten_counts counts;
        counts.fill(most);
        counts[d] = odd;
        EXPECT_EQ(formatted_any(counts), expected(counts))
            << "count " << odd << " at " << d << " among " << most;
        const ten_counts shaped = tally_shaped(counts);
        EXPECT_EQ(formatted(shaped), expected(shaped))
            << "count " << odd << " at " << d << " among " << most;
      }
    }
  }
}

// Lines of counts of four and five digits mixed at random, as the tally's
// lines of values from 10^4 to 10^5 are, each count's place depending on
// the lengths of all before it.
TEST(format_line_test, four_and_five_digit_lines_match_printf) {
  std::mt19937 rng(11);
  std::uniform_int_distribution<std::uint32_t> count(1000, 99999);
  std::bernoulli_distribution short_one(0.3);
  for (int i = 0; i < 100000; ++i) {
    ten_counts counts;
    for (int d = 0; d < 10; ++d)
      counts[d] = short_one(rng) ? count(rng) % 9000 + 1000 : count(rng);
    const ten_counts shaped = tally_shaped(counts);
    if (formatted(shaped) != expected(shaped)) {
      ADD_FAILURE() << "got " << formatted(shaped);
      return;
    }
  }
}

// Lines whose counts all have eight digits or more take the long path; it
// must write what printf writes, where the top digits split off (10^8,
// 10^9) and at the ends of their table (0 and 42), for counts of mixed
// lengths and of one length, eight, nine or ten digits, whose places are
// fixed.
TEST(format_line_test, long_line_matches_printf) {
  const std::uint32_t edges[] = {10000000u,   10000001u,   99999999u,
                                 100000000u,  100000001u,  999999999u,
                                 1000000000u, 1000000009u, 4199999999u,
                                 4200000000u, 4294967295u};
  std::mt19937 rng(7);
  std::uniform_int_distribution<std::uint32_t> count(10000000u, UINT32_MAX);
  const std::uniform_int_distribution<std::uint32_t> one_length[] = {
      std::uniform_int_distribution<std::uint32_t>(10000000u, 99999999u),
      std::uniform_int_distribution<std::uint32_t>(100000000u, 999999999u),
      std::uniform_int_distribution<std::uint32_t>(1000000000u, UINT32_MAX)};
  for (int i = 0; i < 100000; ++i) {
    auto length = one_length[i % 3];
    ten_counts counts;
    for (int d = 0; d < 10; ++d)
      counts[d] = i < 11       ? edges[(i + d) % 11]
                  : i % 2 == 0 ? count(rng)
                               : length(rng);
    const ten_counts shaped = tally_shaped(counts);
    if (formatted(shaped) != expected(shaped) ||
        formatted_any(counts) != expected(counts)) {
      ADD_FAILURE() << "first count " << counts[0];
      return;
    }
  }
}

}  // namespace
