#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <random>
#include <sstream>
#include <string>

#include "batch_run.h"
#include "digit_tally.h"
#include "reference_counts.h"

namespace {

const std::string line_0 =
    std::string("0  0  0  0  0  0  0  0  0  0  ") + line_end;
const std::string line_1 =
    std::string("0  1  0  0  0  0  0  0  0  0  ") + line_end;
const std::string line_10 =
    std::string("1  2  1  1  1  1  1  1  1  1  ") + line_end;
const std::string line_100 =
    std::string("11  21  20  20  20  20  20  20  20  20  ") + line_end;
// Ends just before the quoted token, which each case adds in its escaped form together with what
// out.txt holds. It is a std::string so that a literal can be joined to it on either side with +.
const std::string bad_number = "expected an unsigned decimal number, found ";
// Names the encoding but not the byte order, so the little-endian and big-endian cases share it.
const std::string utf16_message =
    "digit_census: in.txt:1: the file is UTF-16 text; save it as ASCII or "
    "UTF-8 (out.txt is left empty)\n";
// The little-endian UTF-32 mark, FF FE 00 00, begins with the UTF-16 mark FF FE. A check that
// settled for the shorter mark would give the UTF-16 message, and the UTF-32 cases would fail.
const std::string utf32_message =
    "digit_census: in.txt:1: the file is UTF-32 text; save it as ASCII or "
    "UTF-8 (out.txt is left empty)\n";

const struct {
  // Appears in the failure messages together with the chunk size, since one loop runs all the
  // rows.
  const char* name;
  // Inputs with a NUL are built with an explicit length, as a plain literal would end at the first
  // NUL. Some literals are split because an escape takes in the digits that follow it: "\xFE"
  // joined to "2" would read as one hex number too large for a char, and "\0" joined to "3" as the
  // single byte 3.
  std::string input;
  // On bad data the expected output still holds the lines of the values before the bad one: "3 1
  // 3614311279 1" gives line_1 and then stops. That limit is where 32-bit counts end: up to
  // 3614311278 the digit 1 is written 4294967295 times, the largest such count, and 3614311279
  // would add three more.
  batch_result expected;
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
      std::string(
          "3189554347  4294967295  4290654437  3904876916  3289865637  "
          "3289554358  3203865637  3189554357  3189554348  3189554347  ") +
          line_end,
      ""}},
    {"utf-8 byte order mark",
     "\xEF\xBB\xBF"
     "2 1 10",
     {exit_ok, line_1 + line_10, ""}},
    {"utf-16 byte order mark",
     std::string("\xFF\xFE"
                 "2\0",
                 4),
     {exit_bad_data, "",
      "digit_census: in.txt:1: the file is UTF-16 text; save it as ASCII or "
      "UTF-8 (out.txt is left empty)\n"}},
    {"utf-16 big-endian byte order mark",
     std::string("\xFE\xFF\0"
                 "2",
                 4),
     {exit_bad_data, "",
      "digit_census: in.txt:1: the file is UTF-16 text; save it as ASCII or "
      "UTF-8 (out.txt is left empty)\n"}},
    {"utf-32 byte order mark",
     std::string("\xFF\xFE\0\0"
                 "2\0\0\0",
                 8),
     {exit_bad_data, "",
      "digit_census: in.txt:1: the file is UTF-32 text; save it as ASCII or "
      "UTF-8 (out.txt is left empty)\n"}},
    {"utf-32 big-endian byte order mark",
     std::string("\0\0\xFE\xFF\0\0\0"
                 "2",
                 8),
     {exit_bad_data, "",
      "digit_census: in.txt:1: the file is UTF-32 text; save it as ASCII or "
      "UTF-8 (out.txt is left empty)\n"}},
    // Without a mark: an ASCII character and a NUL, or three for UTF-32,
    // in either order.
    {"utf-16 without a mark",
     std::string("3\0\n\0", 4),
     {exit_bad_data, "", utf16_message}},
    // "3" then U+3000, whose low byte is zero: its fourth byte is no NUL,
    // so no UTF-32.
    {"utf-16 whose second character has a zero low byte",
     std::string("3\0\0\x30", 4),
     {exit_bad_data, "", utf16_message}},
    {"utf-16 starting with white space, without a mark",
     std::string(" \0"
                 "3\0",
                 4),
     {exit_bad_data, "", utf16_message}},
    // Its first character no digit: a few bytes at a time, the NUL beside
    // it may not have arrived when the verdict is known.
    {"utf-16 starting with a sign, without a mark",
     std::string("(\0\n\0", 4),
     {exit_bad_data, "", utf16_message}},
    {"utf-32 starting with a letter, without a mark",
     std::string("O\0\0\0\n\0\0\0", 8),
     {exit_bad_data, "", utf32_message}},
    {"utf-16 big-endian without a mark",
     std::string("\0"
                 "3\0\n",
                 4),
     {exit_bad_data, "", utf16_message}},
    {"utf-32 without a mark",
     std::string("3\0\0\0\n\0\0\0", 8),
     {exit_bad_data, "", utf32_message}},
    {"utf-32 big-endian without a mark",
     std::string("\0\0\0"
                 "3\0\0\0\n",
                 8),
     {exit_bad_data, "", utf32_message}},
    // Three NULs then a byte that is no ASCII text start no UTF-32.
    {"three nuls and a control byte",
     std::string("\0\0\0\x01 1", 6),
     {exit_bad_data, "",
      "digit_census: in.txt:1: the count: " + bad_number +
          "\"\\x00\\x00\\x00\\x01\" (out.txt is left empty)\n"}},
    {"three nuls and a byte past ASCII",
     std::string("\0\0\0\xc3\xa9", 5),
     {exit_bad_data, "",
      "digit_census: in.txt:1: the count: " + bad_number +
          "\"\\x00\\x00\\x00\\xc3\\xa9\" (out.txt is left empty)\n"}},
    // A NUL later on is bad data, not a sign of UTF-16.
    {"nul after the first value",
     std::string("2\n5\0\0", 5),
     {exit_bad_data, "",
      "digit_census: in.txt:2: value 1 of 2: " + bad_number +
          "\"5\\x00\\x00\" (out.txt is left empty)\n"}},
    {"start of a byte order mark",
     "\xEF\xBB"
     "1 1",
     {exit_bad_data, "",
      "digit_census: in.txt:1: the count: " + bad_number +
          "\"\\xef\\xbb1\" (out.txt is left empty)\n"}},
    {"empty input",
     "",
     {exit_bad_data, "",
      "digit_census: in.txt:1: the count: missing, the input ends (out.txt is "
      "left empty)\n"}},
    {"count not a number",
     "\n\nthree 1 2 3",
     {exit_bad_data, "",
      "digit_census: in.txt:3: the count: " + bad_number +
          "\"three\" (out.txt is left empty)\n"}},
    {"count too large",
     "4294967296 1",
     {exit_bad_data, "",
      "digit_census: in.txt:1: the count: 4294967296 is above 4294967295, "
      "the largest count taken (out.txt is left empty)\n"}},
    {"count past 2^64, which would wrap to 5",
     "18446744073709551621 1",
     {exit_bad_data, "",
      "digit_census: in.txt:1: the count: 1844674407370955... is above "
      "4294967295, the largest count taken (out.txt is left empty)\n"}},
    {"input ends early",
     "3\n1\n10\n",
     {exit_bad_data, line_1 + line_10,
      "digit_census: in.txt:3: value 3 of 3: missing, the input ends (out.txt "
      "holds the 2 lines before it)\n"}},
    {"negative value",
     "3\n1\n-3\n10\n",
     {exit_bad_data, line_1,
      "digit_census: in.txt:3: value 2 of 3: " + bad_number +
          "\"-3\" (out.txt holds the line before it)\n"}},
    {"lone plus",
     "2 1 +\n",
     {exit_bad_data, line_1,
      "digit_census: in.txt:1: value 2 of 2: " + bad_number +
          "\"+\" (out.txt holds the line before it)\n"}},
    {"junk after digits",
     "3 1 10abc",
     {exit_bad_data, line_1,
      "digit_census: in.txt:1: value 2 of 3: " + bad_number +
          "\"10abc\" (out.txt holds the line before it)\n"}},
    // A typo glued to a number is bad data wherever it stands, the count
    // and the last value included.
    {"glued count",
     "0x10\n1 2",
     {exit_bad_data, "",
      "digit_census: in.txt:1: the count: " + bad_number +
          "\"0x10\" (out.txt is left empty)\n"}},
    {"glued middle value",
     "3\n1\n1,000\n5\n",
     {exit_bad_data, line_1,
      "digit_census: in.txt:3: value 2 of 3: " + bad_number +
          "\"1,000\" (out.txt holds the line before it)\n"}},
    {"glued last value",
     "2\n1\n5e3\n",
     {exit_bad_data, line_1,
      "digit_census: in.txt:3: value 2 of 2: " + bad_number +
          "\"5e3\" (out.txt holds the line before it)\n"}},
    {"glued after a plus",
     "1 +5x",
     {exit_bad_data, "",
      "digit_census: in.txt:1: value 1 of 1: " + bad_number +
          "\"+5x\" (out.txt is left empty)\n"}},
    {"glued above the exact range",
     "1 3614311279abc",
     {exit_bad_data, "",
      "digit_census: in.txt:1: value 1 of 1: " + bad_number +
          "\"3614311279abc\" (out.txt is left empty)\n"}},
    {"glued past 32 bits",
     "1\n4294967296abc",
     {exit_bad_data, "",
      "digit_census: in.txt:2: value 1 of 1: " + bad_number +
          "\"4294967296abc\" (out.txt is left empty)\n"}},
    // The token as it stands, but bytes that are not printable ASCII, the
    // quote and the backslash escaped, so that the message stays one line.
    {"unprintable bytes escaped",
     std::string("1 \x01q\"\\\x7f\0", 8),
     {exit_bad_data, "",
      "digit_census: in.txt:1: value 1 of 1: " + bad_number +
          "\"\\x01q\\\"\\\\\\x7f\\x00\" (out.txt is left empty)\n"}},
    // The longest token a message quotes, every byte escaped, and cut.
    {"a long unprintable token escaped whole",
     "1 " + std::string(20, '\x01'),
     {exit_bad_data, "",
      "digit_census: in.txt:1: value 1 of 1: " + bad_number + "\"" +
          [] {
            std::string shown;
            for (int i = 0; i < 16; ++i) shown += "\\x01";
            return shown;
          }() +
          "...\" (out.txt is left empty)\n"}},
    // Ctrl-Z ends the input, as Windows' C runtime ends a text file.
    {"ctrl-z before the count",
     "\x1a"
     "2 1 10",
     {exit_bad_data, "",
      "digit_census: in.txt:1: the count: missing, the input ends at a "
      "Ctrl-Z (out.txt is left empty)\n"}},
    {"ctrl-z among the values",
     "3 1\r\n\x1a\r\n2 3",
     {exit_bad_data, line_1,
      "digit_census: in.txt:2: value 2 of 3: missing, the input ends at a "
      "Ctrl-Z (out.txt holds the line before it)\n"}},
    {"ctrl-z before the last value",
     "3\r\n1\r\n10\r\n\x1a",
     {exit_bad_data, line_1 + line_10,
      "digit_census: in.txt:4: value 3 of 3: missing, the input ends at a "
      "Ctrl-Z (out.txt holds the 2 lines before it)\n"}},
    {"cr line ends, bad data on line 3",
     "2\r1\rx\r",
     {exit_bad_data, line_1,
      "digit_census: in.txt:3: value 2 of 2: " + bad_number +
          "\"x\" (out.txt holds the line before it)\n"}},
    {"ctrl-z after the last value",
     "2 1 10\x1a",
     {exit_ok, line_1 + line_10, ""}},
    {"ctrl-z at the end of a file",
     "2 1\n10\n\x1a",
     {exit_ok, line_1 + line_10, ""}},
    // An excerpt of 16 characters is shown whole, one of 17 cut; so are the
    // digits of a number too large.
    {"excerpt of 16 characters",
     "1 abcdefghijklmnop",
     {exit_bad_data, "",
      "digit_census: in.txt:1: value 1 of 1: " + bad_number +
          "\"abcdefghijklmnop\" (out.txt is left empty)\n"}},
    {"excerpt of 17 characters",
     "1 abcdefghijklmnopq",
     {exit_bad_data, "",
      "digit_census: in.txt:1: value 1 of 1: " + bad_number +
          "\"abcdefghijklmnop...\" (out.txt is left empty)\n"}},
    {"16 digits too large",
     "1 1234567890123456",
     {exit_bad_data, "",
      "digit_census: in.txt:1: value 1 of 1: 1234567890123456 is above "
      "3614311278, the largest value taken (out.txt is left empty)\n"}},
    {"17 digits too large",
     "1 12345678901234567",
     {exit_bad_data, "",
      "digit_census: in.txt:1: value 1 of 1: 1234567890123456... is above "
      "3614311278, the largest value taken (out.txt is left empty)\n"}},
    // A token past a block of the stream, or of the reader, is quoted whole.
    {"excerpt past 4,095 bytes",
     "1" + std::string(4092, ' ') + "abcdefghijklmnopqrstuvwxyz\n",
     {exit_bad_data, "",
      "digit_census: in.txt:1: value 1 of 1: " + bad_number +
          "\"abcdefghijklmnop...\" (out.txt is left empty)\n"}},
    {"excerpt past 65,536 bytes",
     "2 5" + std::string(65530, ' ') + "-1234567\n",
     {exit_bad_data, reference::line(5),
      "digit_census: in.txt:1: value 2 of 2: " + bad_number +
          "\"-1234567\" (out.txt holds the line before it)\n"}},
    {"value beyond 32 bits",
     "2\n1\n\n4294967296\n",
     {exit_bad_data, line_1,
      "digit_census: in.txt:4: value 2 of 2: 4294967296 is above 3614311278, "
      "the largest value taken (out.txt holds the line before it)\n"}},
    {"too large with a plus and leading zeros",
     "2 1 +00004294967296",
     {exit_bad_data, line_1,
      "digit_census: in.txt:1: value 2 of 2: 4294967296 is above 3614311278, "
      "the largest value taken (out.txt holds the line before it)\n"}},
    {"twenty digits",
     "1 12345678901234567890",
     {exit_bad_data, "",
      "digit_census: in.txt:1: value 1 of 1: 1234567890123456... is above "
      "3614311278, the largest value taken (out.txt is left empty)\n"}},
    // Past 2^64, where 64-bit arithmetic would wrap round to a small value.
    {"2^64 + 5",
     "2 1 18446744073709551621 5",
     {exit_bad_data, line_1,
      "digit_census: in.txt:1: value 2 of 2: 1844674407370955... is above "
      "3614311278, the largest value taken (out.txt holds the line before "
      "it)\n"}},
    {"2^64 after zeros",
     "1 0018446744073709551616",
     {exit_bad_data, "",
      "digit_census: in.txt:1: value 1 of 1: 1844674407370955... is above "
      "3614311278, the largest value taken (out.txt is left empty)\n"}},
    {"value above the exact range",
     "3 1 3614311279 1",
     {exit_bad_data, line_1,
      "digit_census: in.txt:1: value 2 of 3: 3614311279 is above "
      "3614311278, the largest value taken (out.txt holds the line before "
      "it)\n"}},
    {"eleven digits",
     "3 1 99999999999 1",
     {exit_bad_data, line_1,
      "digit_census: in.txt:1: value 2 of 3: 99999999999 is above "
      "3614311278, the largest value taken (out.txt holds the line before "
      "it)\n"}},
    {"huge count, two values",
     "4294967295 1 10",
     {exit_bad_data, line_1 + line_10,
      "digit_census: in.txt:1: value 3 of 4294967295: missing, the input "
      "ends (out.txt holds the 2 lines before it)\n"}},
};

TEST(run_batch_test, writes_lines_and_reports_bad_data) {
  for (const auto& c : cases) {
    for (std::size_t chunk : {0, 1, 2, 3, 7}) {
      const batch_result got = run_batch_on(c.input, chunk);
      EXPECT_EQ(got.status, c.expected.status) << c.name << ", chunk " << chunk;
      EXPECT_EQ(got.out, c.expected.out) << c.name << ", chunk " << chunk;
      // Bytes that arrive a few at a time may say less: the reader tells
      // what has arrived once its verdict is known.
      if (chunk == 0)
        EXPECT_EQ(got.diag, c.expected.diag) << c.name;
      else
        EXPECT_TRUE(same_as_far_as_arrived(got.diag, c.expected.diag, chunk))
            << c.name << ", chunk " << chunk << ": " << got.diag;
    }
  }
}

// Enough values to fill the driver's blocks of input and of lines many
// times, spread over the whole exact range, against a count computed
// another way.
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
    // The largest values, where the plain passes would overflow.
    if (i < 3)
      n = reference::last_before_weights_wrap +
          static_cast<std::uint32_t>(i) * 1000000000u;
    if (i == 3) n = max_exact_value;
    input += std::to_string(n) + (i % 7 == 0 ? "\n" : " ");
    expected += reference::line(n);
  }
  // The input fills the reader's 64 KiB block three times and more, and
  // the lines the driver's 128 KiB block sixteen times and more.
  ASSERT_GT(input.size(), 3 * 64 * 1024u) << "too few values to test with";
  ASSERT_GT(expected.size(), 16 * 128 * 1024u) << "too few values to test with";
  for (std::size_t chunk : {0, 4093}) {
    const batch_result got = run_batch_on(input, chunk);
    EXPECT_EQ(got.status, exit_ok);
    EXPECT_EQ(got.diag, "");
    EXPECT_TRUE(got.out == expected) << "chunk " << chunk;
  }
}

// Runs the batch on input with out.txt on a full disk, or closed by
// close; returns what it told.
std::string diag_on_failed_output(const std::string& input,
                                  close_streams close = flush_out) {
  std::istringstream in(input);
  full_disk_buf full;
  std::ostringstream fine;
  std::ostream out(close == flush_out ? static_cast<std::streambuf*>(&full)
                                      : fine.rdbuf());
  std::ostringstream diag;
  EXPECT_EQ(run_batch(in, input_kind::regular_file, out,
                      output_kind::regular_file, close, diag),
            exit_io_error);
  return diag.str();
}

TEST(run_batch_test, reports_a_failed_write) {
  EXPECT_EQ(diag_on_failed_output("2 1 10"),
            "digit_census: out.txt: write error: No space left on device\n");
  EXPECT_EQ(diag_on_failed_output("2 1 10", fail_to_close),
            "digit_census: out.txt: write error: Input/output error\n");
}

// A disk that fills part way through a write: the reason is the next
// write's, not the one a partial write left, and a disk that gives none
// is told as such; what went is the start of the lines, each byte once,
// also where the disk takes bytes again for the retry.
TEST(run_batch_test, tells_a_disk_that_fills_by_the_next_write) {
  if (!written_again_after_failure)
    GTEST_SKIP() << "this library's file buffer is not written again after a "
                    "write that failed";
  std::string input = "20000\n";
  for (std::uint32_t n = 1; n <= 20000; ++n) input += std::to_string(n) + "\n";
  const std::string lines = run_batch_on(input).out;
  // The block that reaches past 200,000 bytes is the second, which ends
  // at 2 * 128 KiB; a disk freed at once takes the rest of it.
  const std::size_t room = 200000, second_block_end = 2 * 128 * 1024;
  const std::string no_reason =
      "digit_census: out.txt: write error: the lines were written in part, "
      "and the system gave no reason\n";
  const struct {
    int error;
    int refusals;
    std::string diag;
    std::size_t kept;
  } disks[] = {
      {ENOSPC, 1 << 30,
       "digit_census: out.txt: write error: No space left on device\n", room},
      {0, 1 << 30, no_reason, room},
      {ENOSPC, 0, no_reason, second_block_end},
  };
  for (const auto& disk : disks) {
    std::istringstream in(input);
    filling_disk_buf filling(room, disk.error, disk.refusals);
    std::ostream out(&filling);
    std::ostringstream diag;
    EXPECT_EQ(run_batch(in, input_kind::regular_file, out,
                        output_kind::regular_file, flush_out, diag),
              exit_io_error);
    EXPECT_EQ(diag.str(), disk.diag);
    EXPECT_TRUE(filling.kept() == lines.substr(0, disk.kept))
        << "out.txt holds " << filling.kept().size() << " bytes, not the first "
        << disk.kept << " of the lines";
  }
}

// Bad data, and then the lines before it cannot be written, or out.txt
// cannot be closed: both are told, and nothing is said of what out.txt
// holds.
TEST(run_batch_test, reports_bad_data_then_a_failed_write) {
  EXPECT_EQ(diag_on_failed_output("2 1 x"),
            "digit_census: in.txt:1: value 2 of 2: " + bad_number +
                "\"x\"\n"
                "digit_census: out.txt: write error: No space left on "
                "device\n");
  EXPECT_EQ(diag_on_failed_output("3 1 2 x", fail_to_close),
            "digit_census: in.txt:1: value 3 of 3: " + bad_number +
                "\"x\"\n"
                "digit_census: out.txt: write error: Input/output error\n");
  EXPECT_EQ(diag_on_failed_output("", fail_to_close),
            "digit_census: in.txt:1: the count: missing, the input ends\n"
            "digit_census: out.txt: write error: Input/output error\n");
}

// Where out.txt is a pipe or a device, which keeps nothing, the message
// says the lines before the bad value were written to it.
TEST(run_batch_test, says_the_lines_were_written_to_a_pipe) {
  const struct {
    std::string input;
    std::string said;
  } pipe_cases[] = {
      {"x",
       "the count: " + bad_number + "\"x\" (nothing was written to out.txt)"},
      {"2 1 x", "value 2 of 2: " + bad_number +
                    "\"x\" (the line before it was written to out.txt)"},
      {"4 1 2 3",
       "value 4 of 4: missing, the input ends (the 3 lines "
       "before it were written to out.txt)"},
  };
  for (const auto& c : pipe_cases) {
    const batch_result got =
        run_batch_on(c.input, 0, output_kind::pipe_or_device);
    EXPECT_EQ(got.status, exit_bad_data) << c.input;
    EXPECT_EQ(got.diag, "digit_census: in.txt:1: " + c.said + "\n") << c.input;
  }
}

// A read that fails, at the first byte or after some data arrived, at a
// block's end or inside a number: a read error, never the end of the
// input or a number cut short, with the lines of the values before it
// written; a stream may fail without setting errno, and the failure still
// has a reason. The data comes through a pipe, a read a chunk: a read of
// a regular file that fails part way loses the whole block.
TEST(run_batch_test, reports_a_failed_read) {
  std::string values;
  for (std::uint32_t n = 0; values.size() < 70000; ++n)
    values += std::to_string(n % 10) + "\n";
  // The count, as long as "40000", and the values of the first block.
  const std::size_t in_block = 64 * 1024;
  const std::string first_block = values.substr(0, in_block - 6);
  const struct {
    const char* name;
    input_kind source;
    std::string delivered;
    std::size_t chunk;
    std::string lines;  // the values whose lines are written
  } reads[] = {
      {"a file, at the first byte", input_kind::regular_file, "", 1, ""},
      {"a pipe, at the first byte", input_kind::pipe_or_device, "", 1, ""},
      {"at a block's end", input_kind::pipe_or_device, "40000\n" + first_block,
       in_block, first_block},
      {"inside a number", input_kind::pipe_or_device, "3\n1\n12345", 7, "1"},
      {"after a number's digits", input_kind::pipe_or_device, "3 1 12345", 9,
       "1"},
  };
  for (const auto& read : reads) {
    SCOPED_TRACE(read.name);
    std::istringstream numbers(read.lines);
    std::size_t count = 0;
    for (std::uint32_t n; numbers >> n;) ++count;
    const std::string lines =
        run_batch_on(std::to_string(count) + " " + read.lines).out;
    for (const int error : {EIO, ENXIO, 0}) {
      // A library that hides a failed read as the end learns of it by errno
      // alone.
      if (error == 0 && failed_read_shows_as_end) continue;
      // A library that hides a failed read as the end learns of it by
      // errno alone.
      if (error == 0 && failed_read_shows_as_end) continue;
      failing_read_buf failing(error, read.delivered, read.chunk);
      std::istream in(&failing);
      std::ostringstream out, diag;
      EXPECT_EQ(run_batch(in, read.source, out, output_kind::regular_file,
                          flush_out, diag),
                exit_io_error);
      EXPECT_EQ(diag.str(),
                "digit_census: in.txt: read error: " +
                    std::string(std::strerror(error != 0 ? error : EIO)) +
                    "\n");
      EXPECT_TRUE(out.str() == lines) << "out.txt holds " << out.str().size()
                                      << " bytes, not " << lines.size();
    }
  }
}

}  // namespace
