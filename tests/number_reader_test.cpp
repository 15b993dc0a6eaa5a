#include "number_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <istream>
#include <string>
#include <vector>

#include "stream_helpers.h"

namespace {

// What one read gives: a number, or a failure with the line it names and
// the token it keeps, in quotes, with "..." where it was cut: the form a
// message gives it, without its escapes.
struct outcome {
  read_status status;
  std::uint32_t value;
  std::uint64_t line;
  std::string token;

  bool operator==(const outcome&) const = default;
};

std::ostream& operator<<(std::ostream& os, const outcome& o) {
  return os << "{status " << static_cast<int>(o.status) << ", value " << o.value
            << ", line " << o.line << ", token " << o.token << "}";
}

outcome num(std::uint32_t value, std::uint64_t line) {
  return {read_status::number, value, line, ""};
}
outcome end_at(std::uint64_t line) {
  return {read_status::end_of_input, 0, line, ""};
}
outcome ctrl_z_at(std::uint64_t line) {
  return {read_status::ctrl_z, 0, line, ""};
}
outcome bad(std::uint64_t line, std::string token) {
  return {read_status::not_a_number, 0, line, std::move(token)};
}
outcome too_large(std::uint64_t line, std::string token) {
  return {read_status::too_large, 0, line, std::move(token)};
}

std::string kept_token(const number_reader& r) {
  return '"' + std::string(r.token, r.token_size) + (r.token_cut ? "..." : "") +
         '"';
}

// Reads until the first failure, through blocks of block_size bytes, from
// a stream that hands its text out `chunk` bytes at a time, read as source
// is.
std::vector<outcome> read_all(const std::string& text, std::size_t block_size,
                              std::size_t chunk,
                              input_kind source = input_kind::pipe_or_device) {
  trickle_buf buf(text, chunk);
  std::istream in(&buf);
  std::vector<char> block(block_size + reader_padding);
  number_reader r;
  init_reader(r, in, source, block.data(), block_size);
  std::vector<outcome> got;
  for (;;) {
    std::uint32_t value = 0;
    const read_status status = read_number(r, value);
    if (status == read_status::number) {
      got.push_back(num(value, r.line));
      continue;
    }
    const bool quoted =
        status == read_status::not_a_number || status == read_status::too_large;
    got.push_back({status, 0, r.error_line, quoted ? kept_token(r) : ""});
    break;
  }
  return got;
}

const struct {
  const char* name;
  std::string text;
  std::vector<outcome> expected;
} cases[] = {
    {"plain",
     "12 345\n6789",
     {num(12, 1), num(345, 1), num(6789, 2), end_at(2)}},
    {"every white space", " \t\r\n\v\f 7 \n", {num(7, 2), end_at(2)}},
    {"crlf lines",
     "1\r\n2\r\n\r\n3\r\n",
     {num(1, 1), num(2, 2), num(3, 4), end_at(4)}},
    // A CR alone ends a line, as old Mac editors wrote them; CR CR LF is
    // two line ends.
    {"cr lines",
     "1\r2\r\r3\rx",
     {num(1, 1), num(2, 2), num(3, 4), bad(5, "\"x\"")}},
    {"cr cr lf",
     "1\r\r\n2\n\r3\r",
     {num(1, 1), num(2, 3), num(3, 5), end_at(5)}},
    {"empty", "", {end_at(1)}},
    {"only line ends", "\n\n", {end_at(2)}},
    {"plus sign", "+5 +0", {num(5, 1), num(0, 1), end_at(1)}},
    {"lone plus", "4 +\n", {num(4, 1), bad(1, "\"+\"")}},
    {"plus before space", "+ 4", {bad(1, "\"+\"")}},
    {"minus", "1\n-3", {num(1, 1), bad(2, "\"-3\"")}},
    {"word", "abc def", {bad(1, "\"abc\"")}},
    // A number ends at white space, a Ctrl-Z or the end; anything else
    // glued to it makes the whole token bad, quoted from its start.
    {"number glued to letters", "7 12abc", {num(7, 1), bad(1, "\"12abc\"")}},
    {"number glued to signs", "12+3-4", {bad(1, "\"12+3-4\"")}},
    {"thousands separator", "1,000 5", {bad(1, "\"1,000\"")}},
    {"plus, zeros and letters", "+007x", {bad(1, "\"+007x\"")}},
    {"number glued to NUL bytes",
     std::string("5\0\0", 3),
     {bad(1, std::string("\"5\0\0\"", 5))}},
    {"too large and glued",
     "4294967296abc 0004294967296abcdef",
     {bad(1, "\"4294967296abc\"")}},
    {"zeros, too large and glued, cut",
     "0004294967296abcdef",
     {bad(1, "\"0004294967296abc...\"")}},
    {"eleven digits glued", "12345678901x", {bad(1, "\"12345678901x\"")}},
    {"ctrl-z ends a number and the input",
     "5\x1a 6",
     {num(5, 1), ctrl_z_at(1)}},
    {"ctrl-z on a line of its own",
     "5\r\n\x1a\r\n6",
     {num(5, 1), ctrl_z_at(2)}},
    {"ctrl-z ends a word's token", "ab\x1a", {bad(1, "\"ab\"")}},
    {"long word cut",
     "abcdefghijklmnopqrstuvwxyz",
     {bad(1, "\"abcdefghijklmnop...\"")}},
    {"unprintable bytes kept as they are",
     std::string("\x01q\"\\\x7f\0", 6),
     {bad(1, "\"" + std::string("\x01q\"\\\x7f\0", 6) + "\"")}},
    {"unprintable bytes cut",
     std::string(20, '\x88'),
     {bad(1, "\"" + std::string(16, '\x88') + "...\"")}},
    {"leading zeros",
     "0000000000000000000000000000042 007",
     {num(42, 1), num(7, 1), end_at(1)}},
    {"eight, nine and ten digits",
     "12345678 123456789\n1234567890",
     {num(12345678, 1), num(123456789, 1), num(1234567890, 2), end_at(2)}},
    // Inside a block, a number followed by white space is read inline.
    {"ten digits, then more",
     "1234567890 4294967295\n7",
     {num(1234567890, 1), num(4294967295u, 1), num(7, 2), end_at(2)}},
    {"eleven to fifteen digits with leading zeros",
     "00000000001 000004294967295",
     {num(1, 1), num(4294967295u, 1), end_at(1)}},
    {"eleven digits", "10000000000", {too_large(1, "\"10000000000\"")}},
    {"largest", "4294967295", {num(4294967295u, 1), end_at(1)}},
    {"one past largest", "\n4294967296", {too_large(2, "\"4294967296\"")}},
    {"zeros then too large",
     "00000000000000000004294967296",
     {too_large(1, "\"4294967296\"")}},
    {"nineteen nines",
     "9999999999999999999",
     {too_large(1, "\"9999999999999999...\"")}},
    // 2^64 + 5 and 2^64, which 64-bit arithmetic would wrap to 5 and 0.
    {"2^64 + 5",
     "18446744073709551621 7",
     {too_large(1, "\"1844674407370955...\"")}},
    {"2^64 after a value",
     "3 18446744073709551616",
     {num(3, 1), too_large(1, "\"1844674407370955...\"")}},
    {"twenty-five digits",
     "1234567890123456789012345",
     {too_large(1, "\"1234567890123456...\"")}},
};

// What a stream that hands out its bytes a few at a time gives: the same
// reads, but a failure may quote only what had arrived when it was known.
bool same_reads_but_token_cut(const std::vector<outcome>& got,
                              const std::vector<outcome>& expected) {
  if (got.size() != expected.size()) return false;
  for (std::size_t i = 0; i < got.size(); ++i) {
    const outcome& g = got[i];
    const outcome& e = expected[i];
    if (g.status != e.status || g.value != e.value || g.line != e.line ||
        !same_but_excerpt_cut(g.token, e.token))
      return false;
  }
  return true;
}

// Blocks end where the reader's room ends and where the stream has handed
// out all it has; both must cut numbers anywhere.
TEST(read_number_test, reads_by_the_rules_at_every_block_size) {
  for (const auto& c : cases) {
    for (std::size_t block_size : {1, 2, 3, 5, 7, 64 * 1024})
      for (input_kind source :
           {input_kind::regular_file, input_kind::pipe_or_device})
        EXPECT_EQ(read_all(c.text, block_size, 1 << 20, source), c.expected)
            << c.name << ", block size " << block_size << ", "
            << (source == input_kind::regular_file ? "file" : "pipe");
    for (std::size_t chunk : {1, 2, 3, 5, 7}) {
      const auto got = read_all(c.text, 64 * 1024, chunk);
      EXPECT_TRUE(same_reads_but_token_cut(got, c.expected))
          << c.name << ", chunk " << chunk << ": got "
          << testing::PrintToString(got);
    }
  }
}

// Once the verdict is known the reader waits for nothing more: the token
// ends where the bytes that had arrived end. A number past 32 bits is read
// to its end, as what is glued to it decides the verdict.
TEST(read_number_test, keeps_only_what_has_arrived) {
  const struct {
    std::string text;
    std::size_t chunk;
    std::vector<outcome> expected;
  } arrivals[] = {
      {"abc def", 2, {bad(1, "\"ab\"")}},
      {"1 -345", 4, {num(1, 1), bad(1, "\"-3\"")}},
      {"+x", 1, {bad(1, "\"+x\"")}},
      // Eleven digits are too large, but what follows them decides.
      {"123456789012", 11, {too_large(1, "\"123456789012\"")}},
      {"12345678901x", 11, {bad(1, "\"12345678901x\"")}},
      // Below 32 bits the number could still go on, and is waited for.
      {"4294967295 x", 3, {num(4294967295u, 1), bad(1, "\"x\"")}},
  };
  for (const auto& a : arrivals)
    EXPECT_EQ(read_all(a.text, 64 * 1024, a.chunk), a.expected)
        << a.text << ", chunk " << a.chunk;
}

// Hands out `line_ends` line ends, then its tail, holding no more than one
// block of them: a file of more than 2^32 lines without the 4 GiB.
class line_ends_buf : public std::streambuf {
 public:
  line_ends_buf(std::uint64_t line_ends, std::string tail)
      : left_(line_ends), tail_(std::move(tail)) {
    std::memset(block_, '\n', sizeof block_);
  }

 protected:
  int_type underflow() override {
    if (left_ == 0) {
      if (tail_done_ || tail_.empty()) return traits_type::eof();
      tail_done_ = true;
      setg(tail_.data(), tail_.data(), tail_.data() + tail_.size());
      return traits_type::to_int_type(tail_[0]);
    }
    const auto size =
        static_cast<std::size_t>(std::min<std::uint64_t>(left_, sizeof block_));
    left_ -= size;
    setg(block_, block_, block_ + size);
    return traits_type::to_int_type('\n');
  }

 private:
  std::uint64_t left_;
  std::string tail_;
  bool tail_done_ = false;
  char block_[64 * 1024];
};

TEST(read_number_test, counts_lines_past_32_bits) {
  const std::uint64_t line_ends = (std::uint64_t{1} << 32) + 10;
  line_ends_buf buf(line_ends, "5 x");
  std::istream in(&buf);
  std::vector<char> block(64 * 1024 + reader_padding);
  number_reader r;
  init_reader(r, in, input_kind::regular_file, block.data(), 64 * 1024);
  std::uint32_t value = 0;
  ASSERT_EQ(read_number(r, value), read_status::number);
  EXPECT_EQ(value, 5u);
  EXPECT_EQ(r.line, line_ends + 1);
  ASSERT_EQ(read_number(r, value), read_status::not_a_number);
  EXPECT_EQ(r.error_line, line_ends + 1);
}

TEST(read_number_test, counts_lines_across_blocks) {
  std::string text;
  for (int i = 1; i <= 1000; ++i) text += "  " + std::to_string(i) + " \n";
  text += "x";
  for (std::size_t block_size : {1, 3, 64}) {
    const auto got = read_all(text, block_size, 1 << 20);
    ASSERT_EQ(got.size(), 1001u);
    EXPECT_EQ(got[999], num(1000, 1000));
    EXPECT_EQ(got[1000], bad(1001, "\"x\""));
  }
}

// The reason is the stream's errno, or EIO where it failed without one.
TEST(read_number_test, reports_a_stream_that_cannot_be_read) {
  for (const int error : {EIO, ENXIO, 0}) {
    // A library that hides a failed read as the end learns of it by errno
    // alone.
    if (error == 0 && failed_read_shows_as_end) continue;
    failing_read_buf buf(error);
    std::istream in(&buf);
    char block[8 + reader_padding];
    number_reader r;
    init_reader(r, in, input_kind::regular_file, block, 8);
    std::uint32_t value;
    EXPECT_EQ(read_number(r, value), read_status::read_error);
    EXPECT_EQ(r.read_errno, error != 0 ? error : EIO);
  }
}

}  // namespace
