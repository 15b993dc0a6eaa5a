#ifndef DIGIT_CENSUS_NUMBER_READER_H
#define DIGIT_CENSUS_NUMBER_READER_H

// Reads the unsigned decimal numbers of in.txt from a stream, one block at
// a time: digits after white space and an optional '+'. Unlike "%u", it
// refuses a '-' and a number past 32 bits rather than wrapping them.

#include <cstddef>
#include <cstdint>
#include <istream>

#include "end_of_text.h"

// Bytes a block needs beyond its size: the end of the data is marked by a
// NUL, which neither white space nor a digit is, so the loops over the
// bytes stop there without testing for the end.
inline constexpr std::size_t reader_padding = 1;

// Where the stream's bytes come from: a regular file, all of whose bytes
// have arrived, or a pipe, a terminal or another device, whose writer may
// hold back the rest for as long as it likes.
enum class input_kind { regular_file, pipe_or_device };

// Reads unsigned decimal numbers separated by white space from a stream,
// one block at a time, and keeps count of the line it stands on.
struct number_reader {
  std::istream* in;
  input_kind source;
  char* block;  // block_size bytes, then reader_padding bytes for the NUL
  std::size_t block_size;
  const char* pos;
  const char* end;     // end of the data, where its NUL stands
  std::uint64_t line;  // where the last number read stands; 64 bits, as a
                       // file may hold more than 2^32 line ends
  char last_byte;      // of the previous block, to place the end of the input
  int read_errno;      // set when a read fails
  // The first bytes of the input, as they arrived, to tell UTF-16 and
  // UTF-32 text without a byte order mark.
  unsigned char head[4];
  std::size_t head_size;
  // Where the last number that could not be read starts, and the bytes
  // that stand there, as they are: the first token_limit of them, and
  // whether more followed, for whoever reports it to quote.
  std::uint64_t error_line;
  static constexpr std::size_t token_limit = 16;
  char token[token_limit];
  std::size_t token_size;
  bool token_cut;
};

enum class read_status {
  number,        // a number that fits in 32 bits
  end_of_input,  // no number before the end
  ctrl_z,        // no number before a Ctrl-Z, which ends the input
  not_a_number,  // something else stands there
  too_large,     // a number that does not fit in 32 bits
  read_error,    // the stream failed; read_errno says why
  utf16_text,    // the input is UTF-16, by its byte order mark or its start
  utf32_text,    // the input is UTF-32, by its byte order mark or its start
};

// Sets r up to read in, which source feeds, through block, which holds
// block_size + reader_padding bytes.
void init_reader(number_reader& r, std::istream& in, input_kind source,
                 char* block, std::size_t block_size);

// The parts of read_number that its common case takes inline.
namespace decimal_scan {

constexpr bool is_space(unsigned char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// Whether c may follow a number: white space or the end of the text.
constexpr bool ends_number(unsigned char c) {
  return is_space(c) || c == end_of_text;
}

// For each byte: 0 where it is not white space, and where it is, 1, or
// 2 for '\n' and 4 for '\r', the two that end lines: one lookup where
// several comparisons would be needed.
struct space_table {
  unsigned char of[256];
};

constexpr space_table make_space_table() {
  space_table t{};
  for (int c = 0; c < 256; ++c)
    t.of[c] = c == '\n'                                 ? 2
              : c == '\r'                               ? 4
              : is_space(static_cast<unsigned char>(c)) ? 1
                                                        : 0;
  return t;
}
inline constexpr space_table space_class = make_space_table();

// Returns the first byte from p on that is not white space, adding the
// line ends it passes to line, as editors count them: a CR, an LF, and a
// CR LF as one. after_cr says that the byte before p was a CR.
inline const char* skip_space(const char* p, std::uint64_t& line,
                              unsigned after_cr = 0) {
  unsigned cls;
  while ((cls = space_class.of[static_cast<unsigned char>(*p)]) != 0) {
    line += (cls >> 2) | ((cls >> 1) & ~after_cr & 1);
    after_cr = cls >> 2;
    ++p;
  }
  return p;
}

// The value of the digit c, or a value above 9 where c is not a digit.
inline unsigned digit_value(char c) {
  return static_cast<unsigned>(static_cast<unsigned char>(c)) - '0';
}

// Reads the digits at p, up to ten, into v and returns where they end: p
// itself where no digit stands there. Where an eleventh digit follows, v
// is set above 32 bits, for the caller to take the digits one by one. The
// NUL after a block's data ends the digits there. Nine digits always fit
// in 32 bits, so only a tenth takes a 64-bit step, which costs several
// instructions on 32-bit x86. (Eight digits at a time by SWAR measured no
// faster.)
inline const char* scan_digits(const char* p, std::uint64_t& v) {
  const char* const begin = p;
  const char* const tenth = p + 9;
  std::uint32_t x = 0;
  unsigned d;
  while ((d = digit_value(*p)) <= 9) {
    if (p == tenth) {
      ++p;
      v = digit_value(*p) <= 9 ? UINT64_MAX : std::uint64_t{x} * 10 + d;
      return p;
    }
    x = x * 10 + d;
    ++p;
  }
  if (p != begin) v = x;
  return p;
}

}  // namespace decimal_scan

// Reads the count of values, the first number of the input, as read_number
// does, after the UTF-8 byte order mark that some editors put at the start of a
// text file, if it stands there. A UTF-16 or UTF-32 mark, which no number
// can follow, gives utf16_text or utf32_text. Call it once, first.
read_status read_value_count(number_reader& r, std::uint32_t& count);

// read_number for all that its inline part leaves: white space that runs
// to the end of the block, signs, numbers that go on in the next block or
// do not fit, the end of the input, read errors.
read_status read_number_out_of_line(number_reader& r, std::uint32_t& value);

// Reads the next number into value: white space of any kind is skipped, one
// '+' may stand before the digits, and the digits end at white space, a
// Ctrl-Z or the end of the input, which stay unread; anything else glued to
// them makes the whole token not a number. A Ctrl-Z where a number would
// start ends the input. Takes from the stream only what has arrived, and
// waits only while a number could go on: once what stands there cannot be
// a number, or one that fits, the token kept is what has arrived and no
// more.
// Inline: the common case, a number followed by white space inside the
// block, costs the caller's loop no call. The NUL after the block's data
// is no white space, so one lookup tests both.
inline read_status read_number(number_reader& r, std::uint32_t& value) {
  using namespace decimal_scan;
  std::uint64_t line = r.line;
  const char* begin = skip_space(r.pos, line);
  std::uint64_t v = 0;
  const char* end = scan_digits(begin, v);
  if (end == begin || v > UINT32_MAX ||
      space_class.of[static_cast<unsigned char>(*end)] == 0) [[unlikely]]
    return read_number_out_of_line(r, value);
  r.pos = end;
  r.line = line;
  value = static_cast<std::uint32_t>(v);
  return read_status::number;
}

#endif
