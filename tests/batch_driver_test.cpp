#include "batch_driver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "block_writer.h"
#include "digit_tally.h"
#include "reference_counts.h"
#include "stream_helpers.h"
#include "value_feed.h"

namespace {

struct run_result {
  int status;
  std::string out;
  std::string diag;
};

run_result run(const std::string& input,
               std::size_t block_size = default_block_size) {
  std::FILE* in = stream_with(input);
  std::FILE* out = std::tmpfile();
  std::FILE* diag = std::tmpfile();
  run_result r;
  r.status = run_batch(in, out, diag, block_size);
  r.out = contents(out);
  r.diag = contents(diag);
  std::fclose(in);
  std::fclose(out);
  std::fclose(diag);
  return r;
}

const std::string line_0 = "0  0  0  0  0  0  0  0  0  0  \n";
const std::string line_1 = "0  1  0  0  0  0  0  0  0  0  \n";
const std::string line_10 = "1  2  1  1  1  1  1  1  1  1  \n";
const std::string line_100 = "11  21  20  20  20  20  20  20  20  20  \n";

const struct {
  const char* name;
  std::string input;
  run_result expected;
} cases[] = {
    {"three values",
     "3\n1\n10\n100\n",
     {exit_ok, line_1 + line_10 + line_100, ""}},
    {"any layout",
     " 3 1\r\n\t10\n\n  +100",
     {exit_ok, line_1 + line_10 + line_100, ""}},
    {"count of zero", "0\n5\n", {exit_ok, "", ""}},
    {"zero value", "1 0", {exit_ok, line_0, ""}},
    {"same value twice", "2 10 10", {exit_ok, line_10 + line_10, ""}},
    {"rest ignored", "1 1 junk -3 99999999999999", {exit_ok, line_1, ""}},
    {"top of the range",
     "1 3614311278",
     {exit_ok,
      "3189554347  4294967295  4290654437  3904876916  3289865637  "
      "3289554358  3203865637  3189554357  3189554348  3189554347  \n",
      ""}},
    {"empty input",
     "",
     {exit_bad_data, "",
      "digit_census: in.txt:1: the count: missing, the input ends\n"}},
    {"count not a number",
     "\n\nthree 1 2 3",
     {exit_bad_data, "",
      "digit_census: in.txt:3: the count: expected an unsigned decimal "
      "number, found \"three\"\n"}},
    {"count too large",
     "4294967296 1",
     {exit_bad_data, "",
      "digit_census: in.txt:1: the count: \"4294967296\" does not fit in 32 "
      "bits\n"}},
    {"input ends early",
     "3\n1\n10\n",
     {exit_bad_data, line_1 + line_10,
      "digit_census: in.txt:3: value 3 of 3: missing, the input ends\n"}},
    {"negative value",
     "3\n1\n-3\n10\n",
     {exit_bad_data, line_1,
      "digit_census: in.txt:3: value 2 of 3: expected an unsigned decimal "
      "number, found \"-3\"\n"}},
    {"lone plus",
     "2 1 +\n",
     {exit_bad_data, line_1,
      "digit_census: in.txt:1: value 2 of 2: expected an unsigned decimal "
      "number, found \"+\"\n"}},
    {"junk after digits",
     "3 1 10abc",
     {exit_bad_data, line_1 + line_10,
      "digit_census: in.txt:1: value 3 of 3: expected an unsigned decimal "
      "number, found \"abc\"\n"}},
    {"value beyond 32 bits",
     "2\n1\n\n4294967296\n",
     {exit_bad_data, line_1,
      "digit_census: in.txt:4: value 2 of 2: \"4294967296\" does not fit in "
      "32 bits\n"}},
    {"twenty digits",
     "1 12345678901234567890",
     {exit_bad_data, "",
      "digit_census: in.txt:1: value 1 of 1: \"1234567890123456...\" does "
      "not fit in 32 bits\n"}},
    {"value above the exact range",
     "3 1 3614311279 1",
     {exit_bad_data, line_1,
      "digit_census: in.txt:1: value 2 of 3: 3614311279 is above "
      "3614311278, the largest value whose digit counts fit in 32 bits\n"}},
    {"huge count, two values",
     "4294967295 1 10",
     {exit_bad_data, line_1 + line_10,
      "digit_census: in.txt:1: value 3 of 4294967295: missing, the input "
      "ends\n"}},
};

TEST(run_batch_test, writes_lines_and_reports_bad_data) {
  for (const auto& c : cases) {
    for (std::size_t block_size : {1, 2, 3, 7, 64 * 1024}) {
      const run_result got = run(c.input, block_size);
      EXPECT_EQ(got.status, c.expected.status)
          << c.name << ", block " << block_size;
      EXPECT_EQ(got.out, c.expected.out) << c.name << ", block " << block_size;
      EXPECT_EQ(got.diag, c.expected.diag)
          << c.name << ", block " << block_size;
    }
  }
}

// Enough values to go round the writer's ring of blocks more than twice,
// spread over the whole exact range, against a count computed another way.
TEST(run_batch_test, matches_reference_over_the_exact_range) {
  std::mt19937 rng(42);
  std::uniform_int_distribution<std::uint32_t> value(0, max_exact_value);
  std::uniform_int_distribution<int> digits(0, 9);
  const std::uint32_t powers_of_ten[] = {
      10,      100,      1000,      10000,      100000,
      1000000, 10000000, 100000000, 1000000000, 4000000000u};
  const int values = 30000;
  std::string input = std::to_string(values) + "\n";
  std::string expected;
  for (int i = 0; i < values; ++i) {
    std::uint32_t n = value(rng);
    if (i % 2 == 1) n %= powers_of_ten[digits(rng)];  // short values too
    if (i < 4)
      n = std::uint32_t{1410065407} +
          static_cast<std::uint32_t>(i) * 1000000000u;
    input += std::to_string(n) + (i % 7 == 0 ? "\n" : " ");
    expected += reference::line(n);
  }
  for (std::size_t block_size : {4096, 64 * 1024}) {
    const run_result got = run(input, block_size);
    EXPECT_EQ(got.status, exit_ok);
    EXPECT_EQ(got.diag, "");
    EXPECT_TRUE(got.out == expected) << "block size " << block_size;
  }
  EXPECT_GT(expected.size(), 2 * writer_ring_size * writer_block_size);
}

// Bad data after more values than the reader reads ahead at a time: the
// lines before it are all written, and the message names its place.
TEST(run_batch_test, reports_bad_data_past_the_values_read_ahead) {
  const std::uint32_t good = 2 * feed_block_values + 7;
  std::string input = std::to_string(good + 2) + "\n";
  std::string expected;
  for (std::uint32_t i = 0; i < good; ++i) {
    const std::uint32_t n = i * 7919 % 1000000;
    input += std::to_string(n) + "\n";
    expected += reference::line(n);
  }
  input += "abc\n5\n";
  const run_result got = run(input);
  EXPECT_EQ(got.status, exit_bad_data);
  EXPECT_TRUE(got.out == expected);
  EXPECT_EQ(got.diag, "digit_census: in.txt:" + std::to_string(good + 2) +
                          ": value " + std::to_string(good + 1) + " of " +
                          std::to_string(good + 2) +
                          ": expected an unsigned decimal number, found "
                          "\"abc\"\n");
}

TEST(run_batch_test, reports_a_failed_write) {
  std::FILE* in = stream_with("2 1 10");
  std::FILE* out = std::tmpfile();
  std::FILE* diag = std::tmpfile();
  std::FILE* read_only = std::freopen(nullptr, "r", out);
  if (read_only == nullptr) GTEST_SKIP() << "cannot reopen a temporary stream";
  EXPECT_EQ(run_batch(in, read_only, diag), exit_io_error);
  EXPECT_EQ(contents(diag).rfind("digit_census: out.txt: write error: ", 0),
            0u);
  std::fclose(in);
  std::fclose(read_only);
  std::fclose(diag);
}

TEST(run_batch_test, reports_a_failed_read) {
  std::FILE* in = std::freopen(nullptr, "w", std::tmpfile());
  if (in == nullptr) GTEST_SKIP() << "cannot reopen a temporary stream";
  std::FILE* out = std::tmpfile();
  std::FILE* diag = std::tmpfile();
  EXPECT_EQ(run_batch(in, out, diag), exit_io_error);
  EXPECT_EQ(contents(diag).rfind("digit_census: in.txt: read error: ", 0), 0u);
  EXPECT_EQ(contents(out), "");
  std::fclose(in);
  std::fclose(out);
  std::fclose(diag);
}

}  // namespace
