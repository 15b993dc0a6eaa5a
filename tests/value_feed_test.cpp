#include "value_feed.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "stream_helpers.h"

namespace {

// What a feed gives for a count of values over the text, and how it ends.
struct fed {
  std::vector<std::uint32_t> values;
  read_status end;
  bool above_limit;
  std::uint32_t last_value;
  unsigned long error_line;
};

fed feed_all(const std::string& text, std::uint32_t count, bool in_background,
             std::uint32_t limit = 1000000) {
  std::FILE* in = stream_with(text);
  std::vector<char> block(64 + reader_padding);
  number_reader reader;
  init_reader(reader, in, block.data(), 64);
  fed result;
  {
    value_feed feed;
    start_feed(feed, reader, count, limit, in_background);
    std::size_t size = 0;
    while (const std::uint32_t* values = next_values(feed, size))
      result.values.insert(result.values.end(), values, values + size);
    result.end = feed.end;
    result.above_limit = feed.above_limit;
    result.last_value = feed.last_value;
  }
  result.error_line = reader.error_line;
  std::fclose(in);
  return result;
}

// Values 1, 2, ..., count, one per line.
std::string numbered_lines(std::uint32_t count) {
  std::string text;
  for (std::uint32_t v = 1; v <= count; ++v) text += std::to_string(v) + "\n";
  return text;
}

// Several blocks and a short one, each value once and in order, and
// nothing past the count.
TEST(value_feed_test, feeds_every_value_in_order) {
  const std::uint32_t count = 3 * feed_block_values + 5;
  const std::string text = numbered_lines(count) + "7 8 9";
  for (const bool in_background : {true, false}) {
    const fed got = feed_all(text, count, in_background);
    ASSERT_EQ(got.values.size(), count) << "in background: " << in_background;
    for (std::uint32_t i = 0; i < count; ++i)
      ASSERT_EQ(got.values[i], i + 1) << "value " << i;
    EXPECT_EQ(got.end, read_status::number);
    EXPECT_FALSE(got.above_limit);
  }
}

TEST(value_feed_test, a_count_of_zero_feeds_nothing) {
  for (const bool in_background : {true, false}) {
    const fed got = feed_all("1 2 3", 0, in_background);
    EXPECT_TRUE(got.values.empty());
    EXPECT_EQ(got.end, read_status::number);
  }
}

// The feed stops at the first value it cannot hand over, in the second
// block, and leaves the reader naming its line.
TEST(value_feed_test, stops_at_the_first_bad_value) {
  const std::uint32_t before = feed_block_values + 3;
  const unsigned long line = before + 1;
  const struct {
    const char* name;
    std::string rest;
    read_status end;
    bool above_limit;
  } cases[] = {
      {"not a number", "abc\n5\n", read_status::not_a_number, false},
      {"too large", "99999999999\n5\n", read_status::too_large, false},
      {"above the limit", "1000001\n5\n", read_status::number, true},
      {"end of input", "", read_status::end_of_input, false},
  };
  for (const auto& c : cases) {
    for (const bool in_background : {true, false}) {
      const fed got =
          feed_all(numbered_lines(before) + c.rest, before + 2, in_background);
      EXPECT_EQ(got.values.size(), before) << c.name;
      EXPECT_EQ(got.end, c.end) << c.name;
      EXPECT_EQ(got.above_limit, c.above_limit) << c.name;
      if (c.above_limit) {
        EXPECT_EQ(got.last_value, 1000001u) << c.name;
      }
      EXPECT_EQ(got.error_line, c.rest.empty() ? line - 1 : line) << c.name;
    }
  }
}

}  // namespace
