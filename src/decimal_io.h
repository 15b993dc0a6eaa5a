#ifndef DIGIT_CENSUS_DECIMAL_IO_H
#define DIGIT_CENSUS_DECIMAL_IO_H

// The program's two text conversions, each what "%u" would do: reading the
// unsigned decimal numbers of in.txt, and writing a line of ten counts.

#include <cstddef>
#include <cstdint>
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
  const char* end;  // end of the data, where the NULs start
  unsigned long line;
  char last_byte;  // of the previous block, to place the end of the input
  int read_errno;  // set when a read fails
  // Where the last number that could not be read starts, and what stands
  // there, escaped and cut short, for the message: up to excerpt_chars
  // characters of up to four bytes each ("\xHH"), quotes and "...".
  unsigned long error_line;
  static constexpr std::size_t excerpt_chars = 16;
  char excerpt[2 + 4 * excerpt_chars + 3 + 1];
};

enum class read_status {
  number,        // a number that fits in 32 bits
  end_of_input,  // no number before the end
  not_a_number,  // something else stands there
  too_large,     // a number that does not fit in 32 bits
  read_error,    // the stream failed; read_errno says why
};

// Sets r up to read in through block, which holds block_size +
// reader_padding bytes.
void init_reader(number_reader& r, std::istream& in, char* block,
                 std::size_t block_size);

// Reads the next number into value: white space of any kind is skipped, one
// '+' may stand before the digits, and the number ends at the first
// character that is not a digit, which stays unread. Takes from the stream
// only what has arrived, and waits only while a number could go on.
read_status read_number(number_reader& r, std::uint32_t& value);

// The longest line: ten counts of ten digits, each followed by two spaces,
// and the line end.
inline constexpr std::size_t max_line_size = 10 * (10 + 2) + 1;

// Writes n in decimal, without leading zeros, to out and returns the end of
// what it wrote: what "%u" would write, at most ten characters.
char* write_decimal(std::uint32_t n, char* out);

// Writes counts[0] .. counts[9], each followed by two spaces, then '\n', to
// out and returns the end of the line: at most max_line_size characters.
char* format_line(const std::uint32_t* counts, char* out);

// format_line for counts that all have eight digits or more, which saves
// each count the test for a short one.
char* format_long_line(const std::uint32_t* counts, char* out);

#endif
