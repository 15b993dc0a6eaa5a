#include "digit_tally.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "reference_counts.h"

namespace {

using counts32 = std::array<std::uint32_t, 10>;

// Each leaves the table zero, as the driver keeps it between values and
// the other tests find it.
counts32 tally(std::uint32_t n) {
  std::memset(digit_counts, 0, sizeof digit_counts);
  count_digits(n);
  counts32 c;
  std::memcpy(c.data(), digit_counts, sizeof digit_counts);
  std::memset(digit_counts, 0, sizeof digit_counts);
  return c;
}

#if defined(__SSE2__)
// The table after one path's work on n, from the table it starts with.
counts32 tally_by(void (*path)(std::uint32_t), std::uint32_t n,
                  const counts32& start = {}) {
  std::memcpy(digit_counts, start.data(), sizeof digit_counts);
  path(n);
  counts32 c;
  std::memcpy(c.data(), digit_counts, sizeof digit_counts);
  std::memset(digit_counts, 0, sizeof digit_counts);
  return c;
}
#endif

counts32 narrow(const reference::counts& c) {
  counts32 r;
  for (int d = 0; d < 10; ++d) r[d] = static_cast<std::uint32_t>(c[d]);
  return r;
}

TEST(count_digits_test, known_values) {
  const struct {
    std::uint32_t n;
    counts32 expected;
  } cases[] = {
      {0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {1, {0, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
      {9, {0, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {10, {1, 2, 1, 1, 1, 1, 1, 1, 1, 1}},
      {11, {1, 4, 1, 1, 1, 1, 1, 1, 1, 1}},
      {99, {9, 20, 20, 20, 20, 20, 20, 20, 20, 20}},
      {100, {11, 21, 20, 20, 20, 20, 20, 20, 20, 20}},
      {101, {12, 23, 20, 20, 20, 20, 20, 20, 20, 20}},
      {1000, {192, 301, 300, 300, 300, 300, 300, 300, 300, 300}},
      {123456789,
       {96021948, 130589849, 100589849, 96589849, 96089849, 96029849, 96022849,
        96022049, 96021959, 96021949}},
      {reference::last_before_weights_wrap,
       {1226056394, 1737167497, 1327036681, 1327036681, 1237101997, 1227035989,
        1227030989, 1227025581, 1227025580, 1227025580}},
      {max_exact_value,
       {3189554347u, 4294967295u, 4290654437u, 3904876916u, 3289865637u,
        3289554358u, 3203865637u, 3189554357u, 3189554348u, 3189554347u}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(tally(c.n), c.expected) << "n = " << c.n;
}

TEST(count_digits_test, adds_to_what_the_table_holds) {
  for (auto& c : digit_counts) c = 5;
  count_digits(1);
  EXPECT_EQ(digit_counts[0], 5u);
  EXPECT_EQ(digit_counts[1], 6u);
  for (int d = 2; d < 10; ++d) EXPECT_EQ(digit_counts[d], 5u) << d;

  std::memset(digit_counts, 0, sizeof digit_counts);
  count_digits(10);
  count_digits(11);
  const counts32 twice = {2, 6, 2, 2, 2, 2, 2, 2, 2, 2};
  EXPECT_EQ(std::memcmp(digit_counts, twice.data(), sizeof digit_counts), 0);
  std::memset(digit_counts, 0, sizeof digit_counts);
}

// Every n up to ten million against a running brute-force count.
TEST(count_digits_test, matches_brute_force_up_to_ten_million) {
  reference::counts running{};
  for (std::uint32_t n = 0; n <= 10000000; ++n) {
    reference::add_digits_of(n, running);
    const counts32 got = tally(n);
    if (got != narrow(running)) {
      ADD_FAILURE() << "n = " << n;
      return;
    }
  }
}

// The threads the brute force shares its ranges among: one on Windows,
// whose tests run under wine side by side with the other wine cases.
unsigned brute_force_threads() {
#if defined(_WIN32)
  return 1;
#else
  return std::max(2u, std::thread::hardware_concurrency());
#endif
}

// Brute force over 1 .. max_exact_value, cut into ranges that end at the
// checked values and shared out among threads.
TEST(count_digits_test, matches_brute_force_at_powers_of_ten_and_range_limits) {
  std::vector<std::uint64_t> checked;
  for (std::uint64_t p = 10; p <= 1000000000; p *= 10) {
    checked.push_back(p - 1);
    checked.push_back(p);
    checked.push_back(p + 1);
  }
  checked.insert(checked.end(),
                 {reference::last_before_weights_wrap,
                  reference::last_before_weights_wrap + 1, max_exact_value});
  std::sort(checked.begin(), checked.end());

  // Ranges (from, to] of at most 2^26 numbers, ending at every checked value.
  std::vector<std::pair<std::uint64_t, std::uint64_t>> ranges;
  std::vector<std::size_t> range_of_checked;
  std::uint64_t from = 0;
  for (const std::uint64_t to : checked) {
    for (; to - from > (1u << 26); from += 1u << 26)
      ranges.emplace_back(from, from + (1u << 26));
    ranges.emplace_back(from, to);
    range_of_checked.push_back(ranges.size() - 1);
    from = to;
  }

  // Each range counts its numbers with a decimal odometer.
  std::vector<reference::counts> partial(ranges.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i; (i = next++) < ranges.size();) {
      const auto [lo, hi] = ranges[i];
      unsigned char digit[10] = {};
      int len = 0;
      for (std::uint64_t x = lo + 1; x != 0; x /= 10) digit[len++] = x % 10;
      std::uint64_t current[10] = {};  // digit uses of the odometer's number
      for (int k = 0; k < len; ++k) ++current[digit[k]];
      reference::counts c{};
      for (std::uint64_t x = lo + 1;; ++x) {
        for (int d = 0; d < 10; ++d) c[d] += current[d];
        if (x == hi) break;
        int k = 0;
        for (; k < len && digit[k] == 9; ++k) {
          digit[k] = 0;
          --current[9];
          ++current[0];
        }
        if (k == len) {
          digit[len++] = 1;
          ++current[1];
        } else {
          --current[digit[k]];
          ++current[++digit[k]];
        }
      }
      partial[i] = c;
    }
  };
  std::vector<std::thread> threads(brute_force_threads());
  for (auto& t : threads) t = std::thread(work);
  for (auto& t : threads) t.join();

  reference::counts total{};
  std::size_t r = 0;
  for (std::size_t i = 0; i < checked.size(); ++i) {
    for (; r <= range_of_checked[i]; ++r)
      for (int d = 0; d < 10; ++d) total[d] += partial[r][d];
    EXPECT_EQ(tally(static_cast<std::uint32_t>(checked[i])), narrow(total))
        << "n = " << checked[i];
  }
}

TEST(count_digits_test, matches_closed_form_from_the_leading_digit) {
  std::mt19937 rng(20261222);
  std::uniform_int_distribution<std::uint32_t> value(0, max_exact_value);
  for (int i = 0; i < 1000000; ++i) {
    const std::uint32_t n = value(rng);
    const reference::counts expected = reference::closed_form(n);
    if (tally(n) != narrow(expected)) {
      ADD_FAILURE() << "n = " << n;
      return;
    }
  }
  // The counts of the top of the range fill 32 bits exactly.
  EXPECT_EQ(reference::closed_form(max_exact_value)[1], 4294967295u);
  EXPECT_GT(reference::closed_form(max_exact_value + 1ull)[1], 4294967295u);
}

// The formatter tells the lengths of a line's counts by digit 0's and
// digit 1's: the smallest of the ten and the largest, or tied, for every
// n; and where the largest has five digits, the smallest has four at
// least. Checked where each digit length begins and ends, where the counts
// are closest, over every n from 10^4 to 2 10^5, and at random values.
TEST(count_digits_test, digit_zero_has_the_smallest_count_and_one_the_largest) {
  std::vector<std::uint32_t> values =
      reference::near_leading_digit_changes(2, 0, max_exact_value);
  values.push_back(max_exact_value);
  std::mt19937 rng(20261224);
  std::uniform_int_distribution<std::uint32_t> value(0, max_exact_value);
  for (int i = 0; i < 400000; ++i) values.push_back(value(rng) >> (i % 32));
  for (std::uint32_t n = 10000; n <= 200000; ++n) values.push_back(n);
  for (const std::uint32_t n : values) {
    const counts32 c = tally(n);
    if (*std::min_element(c.begin(), c.end()) != c[0] ||
        *std::max_element(c.begin(), c.end()) != c[1] ||
        (c[1] >= 10000 && c[1] < 100000 && c[0] < 1000)) {
      ADD_FAILURE() << "n = " << n;
      return;
    }
  }
}

// Each fast path against the plain one, by differences, for every value
// it takes, and adding to a table that is not zero as count_digits does.
TEST(count_digits_test, every_path_agrees_with_the_plain_one) {
#if defined(__SSE2__)
  // Whether path leaves the table as the plain one does for n, from zero
  // and from a table that is not.
  const auto agrees = [](void (*path)(std::uint32_t), std::uint32_t n) {
    const counts32 start = {7, 0, 1, 2, 3, 4, 5, 6, 0xFFFFFFF0u, 9};
    return tally_by(path, n) == tally_by(count_digits_by_differences, n) &&
           tally_by(path, n, start) ==
               tally_by(count_digits_by_differences, n, start);
  };
  for (std::uint32_t n = 1; n < vector_tally_below; ++n) {
    if (!agrees(count_digits_in_vectors, n)) {
      ADD_FAILURE() << "n = " << n;
      return;
    }
  }
  std::vector<std::uint32_t> values =
      reference::near_leading_digit_changes(3, 1, max_exact_value);
  std::mt19937 rng(20261231);
  std::uniform_int_distribution<std::uint32_t> value(1, max_exact_value);
  for (int i = 0; i < 200000; ++i) values.push_back(value(rng));
  values.push_back(max_exact_value);
  for (const std::uint32_t n : values) {
    if (!agrees(count_digits_pass_by_pass, n)) {
      ADD_FAILURE() << "n = " << n;
      return;
    }
  }
  // count_digits takes each path where it may: against the reference on
  // both sides of the border, so that a value sent to the wrong path, or
  // a wrong border, changes a count.
  for (std::uint32_t n :
       {1u, 9u, 10u, 99999u, vector_tally_below, vector_tally_below + 1,
        123456u, 999999u, max_exact_value})
    EXPECT_EQ(tally_by(count_digits, n), narrow(reference::closed_form(n)))
        << "n = " << n;
#else
  GTEST_SKIP() << "this build has the plain path alone";
#endif
}

}  // namespace
