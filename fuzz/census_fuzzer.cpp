// Feeds arbitrary bytes as in.txt to run_batch and checks what it writes
// against a reading of the same bytes by the rules, done here a second
// way, and counts from the reference closed form:
//   - on success, one line per value, each the reference line of its value;
//   - a UTF-8 byte order mark at the start skipped, a UTF-16 or UTF-32 one
//     bad data;
//   - on bad data, status 2, exactly the lines of the values before it,
//     and one message naming the right line;
//   - the same output, status and message when the bytes arrive a few at a
//     time, but for what the bytes that had not yet arrived would have
//     told: a quoted excerpt cut short, wide text named less exactly.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "batch_run.h"
#include "digit_tally.h"
#include "reference_counts.h"

namespace {

// Runs the batch on the bytes, all at once, or `chunk` bytes at a time as
// a slow pipe hands them out.
batch_result run(const std::uint8_t* data, std::size_t size,
                 std::size_t chunk) {
  return run_batch_on(std::string(reinterpret_cast<const char*>(data), size),
                      chunk);
}

// The rules, read plainly: a number is white space, one optional '+', then
// digits that end at white space, a Ctrl-Z or the end; it fails on
// anything else, on the end, or above 32 bits. A Ctrl-Z where a number
// would start ends the input.
struct plain_reader {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t pos = 0;
  std::uint64_t line = 1;

  static bool space(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
  static bool digit(int c) { return c >= '0' && c <= '9'; }
  static bool ends(int c) { return space(c) || c == 0x1A; }

  // Whether the byte at i ends a line: a CR, or an LF but after a CR.
  bool ends_line(std::size_t i) const {
    return data[i] == '\r' ||
           (data[i] == '\n' && (i == 0 || data[i - 1] != '\r'));
  }

  // Returns false on a failure, with the line it should name.
  bool next(std::uint64_t& value, std::uint64_t& fail_line) {
    while (pos < size && space(data[pos])) line += ends_line(pos++);
    if (pos < size && data[pos] == 0x1A) {
      fail_line = line;  // the Ctrl-Z's own
      return false;
    }
    if (pos == size) {
      // The last line is the one before a final line end.
      fail_line = line - (line > 1 && pos > 0 &&
                          (data[pos - 1] == '\n' || data[pos - 1] == '\r'));
      return false;
    }
    fail_line = line;
    if (data[pos] == '+') ++pos;
    if (pos == size || !digit(data[pos])) return false;
    value = 0;
    while (pos < size && digit(data[pos])) {
      value = value * 10 + (data[pos++] - '0');
      if (value > UINT32_MAX)
        value = UINT32_MAX + std::uint64_t{1};  // stays too large
    }
    if (pos < size && !ends(data[pos])) return false;
    return value <= UINT32_MAX;
  }
};

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "property violated: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const batch_result got = run(data, size, 0);
  const std::size_t chunk = 1 + size % 13;
  const batch_result small = run(data, size, chunk);
  check(small.status == got.status && small.out == got.out &&
            same_as_far_as_arrived(small.diag, got.diag, chunk),
        "bytes arriving a few at a time change the result");

  plain_reader reader{data, size};
  std::string expected;
  std::uint64_t count = 0;
  std::uint64_t fail_line = 1;
  // A UTF-8 byte order mark at the start is skipped; a UTF-16 or UTF-32 one
  // is bad.
  const auto starts_with = [&](const char* mark, std::size_t length) {
    return size >= length && std::memcmp(data, mark, length) == 0;
  };
  if (starts_with("\xEF\xBB\xBF", 3)) reader.pos = 3;
  // Wide text without a mark is known by the NUL beside an ASCII
  // character at the start, and told on line 1.
  const auto ascii_text = [](int c) {
    return (c >= 0x20 && c < 0x7f) || plain_reader::space(c);
  };
  const bool wide_without_mark =
      size >= 2 && ((ascii_text(data[0]) && data[1] == 0) ||
                    (data[0] == 0 && ascii_text(data[1])));
  bool bad = starts_with("\xFF\xFE", 2) || starts_with("\xFE\xFF", 2) ||
             starts_with("\0\0\xFE\xFF", 4) || wide_without_mark ||
             !reader.next(count, fail_line);
  if (wide_without_mark) fail_line = 1;
  for (std::uint64_t i = 0; !bad && i < count; ++i) {
    std::uint64_t n = 0;
    if (!reader.next(n, fail_line) || n > max_exact_value) {
      bad = true;
      break;
    }
    // Every line is checked: a value and its separator, two bytes at the
    // least, make a line at most 16 times as long as they are, so the
    // reckoning stays within 16 times the input's size.
    expected += reference::line(n);
  }

  check(got.out == expected,
        "the lines written are not those of the values read");
  if (!bad) {
    check(got.status == exit_ok, "a good input did not end with status 0");
    check(got.diag.empty(), "a good input drew a message");
    return 0;
  }
  check(got.status == exit_bad_data, "bad data did not end with status 2");
  char prefix[64];
  std::snprintf(prefix, sizeof prefix, "digit_census: in.txt:%llu: ",
                static_cast<unsigned long long>(fail_line));
  check(got.diag.rfind(prefix, 0) == 0, "the message names the wrong line");
  check(got.diag.find('\n') == got.diag.size() - 1,
        "the message is not one line");
  return 0;
}
