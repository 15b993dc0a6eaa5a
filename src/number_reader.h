#ifndef DIGIT_CENSUS_NUMBER_READER_H
#define DIGIT_CENSUS_NUMBER_READER_H

// Reads the unsigned decimal numbers of in.txt as "%u" would, from a
// stream, one block at a time.

#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <istream>

// Bytes a block needs beyond its size: the reader looks at up to sixteen
// bytes past where it stands, and the end of the data is marked by NULs.
inline constexpr std::size_t reader_padding = 16;

// Reads unsigned decimal numbers separated by white space from a stream,
// one block at a time, and keeps count of the line it stands on.
struct number_reader {
  std::istream* in;
  char* block;  // block_size bytes, then reader_padding bytes of NULs
  std::size_t block_size;
  const char* pos;
  const char* end;     // end of the data, where the NULs start
  std::uint64_t line;  // where the last number read stands; 64 bits, as a
                       // file may hold more than 2^32 line ends
  char last_byte;      // of the previous block, to place the end of the input
  int read_errno;      // set when a read fails
  // Where the last number that could not be read starts, and what stands
  // there, escaped and cut short, for the message: up to excerpt_chars
  // characters of up to four bytes each ("\xHH"), quotes and "...".
  std::uint64_t error_line;
  static constexpr std::size_t excerpt_chars = 16;
  char excerpt[2 + 4 * excerpt_chars + 3 + 1];
};

enum class read_status {
  number,        // a number that fits in 32 bits
  end_of_input,  // no number before the end
  not_a_number,  // something else stands there
  too_large,     // a number that does not fit in 32 bits
  read_error,    // the stream failed; read_errno says why
  utf16_text,    // the input starts with a UTF-16 byte order mark
};

// Sets r up to read in through block, which holds block_size +
// reader_padding bytes.
void init_reader(number_reader& r, std::istream& in, char* block,
                 std::size_t block_size);

// The parts of read_number that its common case takes inline.
namespace decimal_scan {

constexpr bool is_space(unsigned char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// For each byte: 0 where it is not white space, 1 where it is, 3 for '\n',
// whose upper bit counts a line: one lookup where two comparisons and a
// test for '\n' would be needed.
struct space_table {
  unsigned char of[256];
};

constexpr space_table make_space_table() {
  space_table t{};
  for (int c = 0; c < 256; ++c)
    t.of[c] = c == '\n' ? 3 : is_space(static_cast<unsigned char>(c)) ? 1 : 0;
  return t;
}
inline constexpr space_table space_class = make_space_table();

// Returns the first byte from p on that is not white space, adding the
// line ends it passes to line.
inline const char* skip_space(const char* p, std::uint64_t& line) {
  // Most numbers stand one separator apart.
  unsigned cls = space_class.of[static_cast<unsigned char>(*p)];
  line += cls >> 1;
  p += cls != 0;
  while ((cls = space_class.of[static_cast<unsigned char>(*p)]) != 0) {
    line += cls >> 1;
    ++p;
  }
  return p;
}

// The eight bytes at p, the first in the lowest byte, on any byte order.
inline std::uint64_t load_eight(const char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, 8);
  if constexpr (std::endian::native == std::endian::big) {
    std::uint64_t swapped = 0;
    for (int i = 0; i < 8; ++i, w >>= 8) swapped = swapped << 8 | (w & 0xff);
    w = swapped;
  }
  return w;
}

// The bytes of w as digit values: 0 to 9 where they are decimal digits.
inline std::uint64_t digit_values(std::uint64_t w) {
  return w ^ 0x3030303030303030;
}

// Returns how many of the eight digit values in t, from the lowest, are
// digits before the first that is not. A byte above 9 reaches bit 7 with
// 0x76 added, or has it already; a carry out of a byte can only spoil the
// bytes after one that is not a digit.
inline int leading_digits(std::uint64_t t) {
  const std::uint64_t flags =
      ((t + 0x7676767676767676) | t) & 0x8080808080808080;
  return flags == 0 ? 8 : std::countr_zero(flags) / 8;
}

// The value of eight digit values, the first in the lowest byte: pairs,
// then groups of four, then all eight, one multiplication each.
inline std::uint32_t eight_digits_value(std::uint64_t t) {
  t = (t * 2561) >> 8;
  t = ((t & 0x00FF00FF00FF00FF) * 6553601) >> 16;
  return static_cast<std::uint32_t>(
      ((t & 0x0000FFFF0000FFFF) * 42949672960001) >> 32);
}

// The value of the first k digit values of t, 1 <= k <= 8: shifted up, the
// bytes after them fall off and those below them read as leading zeros.
inline std::uint32_t digits_value(std::uint64_t t, int k) {
  assert(k >= 1 && k <= 8);
  return eight_digits_value(t << (8 * (8 - k)));
}

// The value of the first k digit values of t, 0 <= k <= 2: a number of
// nine or ten digits leaves one or two after the first eight, too few to
// pay for the eight-digit sum.
inline std::uint32_t up_to_two_digits_value(std::uint64_t t, int k) {
  assert(k >= 0 && k <= 2);
  // Shifted up, the bytes below the k digits read as leading zeros; the
  // first digit ends in the upper byte, weighing 10 where there are two.
  const std::uint32_t two =
      static_cast<std::uint32_t>(t) << (16 - 8 * k) & 0xFFFF;
  return (two & 0xFF) * 10 + (two >> 8);
}

// 10^k for the one or two digits that may follow the first eight.
inline constexpr std::uint32_t power_of_ten[3] = {1, 10, 100};

// Reads the digits at p, up to ten, into v and returns where they end: p
// itself where no digit stands there. Eight bytes at a time: a value has
// at most ten digits, so two looks take all of it, and the padding of a
// block makes them safe at its end. Where an eleventh digit follows, v is
// set above 32 bits, for the caller to take the digits one by one.
inline const char* scan_digits(const char* p, std::uint64_t& v) {
  std::uint64_t t = digit_values(load_eight(p));
  int k = leading_digits(t);
  if (k != 8) {
    if (k != 0) v = digits_value(t, k);
    return p + k;
  }
  // Most values have nine or ten digits: all eight bytes are digits, and
  // one or two more follow.
  v = eight_digits_value(t);
  p += 8;
  t = digit_values(load_eight(p));
  k = leading_digits(t);
  if (k > 2) {
    v = UINT64_MAX;
    return p;
  }
  v = v * power_of_ten[k] + up_to_two_digits_value(t, k);
  return p + k;
}

}  // namespace decimal_scan

// Takes the UTF-8 byte order mark that some editors put at the start of a
// text file, if it stands there, and tells a UTF-16 one, which no number
// can follow. Call it once, before the first number: it may wait for up to
// three bytes, no more. Returns number where the first number may be read,
// utf16_text, not_a_number for a start of a mark that goes on as none
// (quoted as usual), or read_error.
read_status skip_byte_order_mark(number_reader& r);

// read_number for all that its inline part leaves: white space that runs
// to the end of the block, signs, numbers that go on in the next block or
// do not fit, the end of the input, read errors.
read_status read_number_carefully(number_reader& r, std::uint32_t& value);

// Reads the next number into value: white space of any kind is skipped, one
// '+' may stand before the digits, and the number ends at the first
// character that is not a digit, which stays unread. Takes from the stream
// only what has arrived, and waits only while a number could go on: once
// what stands there cannot be a number, or one that fits, the excerpt
// quotes what has arrived and no more.
// Inline: the common case, a number that ends inside the block, costs the
// caller's loop no call.
inline read_status read_number(number_reader& r, std::uint32_t& value) {
  using namespace decimal_scan;
  std::uint64_t line = r.line;
  const char* begin = skip_space(r.pos, line);
  std::uint64_t v = 0;
  const char* end = scan_digits(begin, v);
  if (end == begin || end == r.end || v > UINT32_MAX) [[unlikely]]
    return read_number_carefully(r, value);
  r.pos = end;
  r.line = line;
  value = static_cast<std::uint32_t>(v);
  return read_status::number;
}

#endif
