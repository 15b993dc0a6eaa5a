#include "number_reader.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstring>

#include "failure_errno.h"
#include "file_stream.h"

namespace {

using namespace decimal_scan;

inline bool is_digit(unsigned char c) {
  return digit_value(static_cast<char>(c)) <= 9;
}

// Whether c, a byte or -1, is printable ASCII or white space: what the
// first character of a text of numbers is.
inline bool is_ascii_text(int c) {
  return (c >= 0x20 && c < 0x7f) ||
         (c >= 0 && is_space(static_cast<unsigned char>(c)));
}

// Whether a read may wait for the next byte to arrive, or takes only what
// the stream already holds.
enum class wait { for_more, never };

// Reads the next block. Returns false at the end of the input, on a read
// error or, with wait::never, when nothing more has arrived yet; pos then
// stays at an empty block.
[[gnu::noinline]] bool refill(number_reader& r, wait how = wait::for_more) {
  if (r.end != r.block) r.last_byte = r.end[-1];
  const auto size = static_cast<std::streamsize>(r.block_size);
  std::streamsize got = 0;
  errno = 0;
  if (r.source == input_kind::regular_file) {
    // All of a file has arrived: a read fills the block, though the
    // stream may not say how much it holds (as MinGW's does not).
    got = r.in->read(r.block, size).gcount();
  } else {
    // readsome takes only what has already arrived, so that a pipe that
    // stays open is never waited on for more than the number at hand;
    // where nothing has arrived, peek waits for the next byte or finds
    // the end.
    got = r.in->readsome(r.block, size);
    if (got == 0 && how == wait::for_more &&
        r.in->peek() != std::istream::traits_type::eof())
      got = r.in->readsome(r.block, size);
  }
  // A failed read: badbit, or, where the library hides it as the end of
  // the input, errno, which the end itself leaves 0.
  if (r.read_errno == 0 &&
      ((got == 0 && r.in->bad()) || read_failed_as_end(*r.in)))
    r.read_errno = failure_errno();
  const auto length = static_cast<std::size_t>(got);
  const std::size_t head_bytes = std::min(length, sizeof r.head - r.head_size);
  std::memcpy(r.head + r.head_size, r.block, head_bytes);
  r.head_size += head_bytes;
  std::memset(r.block + length, 0, reader_padding);
  r.pos = r.block;
  r.end = r.block + length;
  return length != 0;
}

// Returns the byte at pos, reading the next block first where pos is at the
// end of this one, or -1 at the end of the input (with wait::never, also
// where nothing more has arrived).
int peek(number_reader& r, wait how = wait::for_more) {
  if (r.pos == r.end && !refill(r, how)) return -1;
  return static_cast<unsigned char>(*r.pos);
}

constexpr std::size_t token_limit = number_reader::token_limit;

// Keeps the first of the size bytes as the token, and whether there were
// more than it keeps.
void keep_token(number_reader& r, const char* bytes, std::size_t size) {
  r.token_size = std::min(size, token_limit);
  r.token_cut = size > token_limit;
  std::memcpy(r.token, bytes, r.token_size);
}

// Keeps the token that starts with the size bytes of prefix, and goes on
// at r.pos, consuming its bytes, until the next separator or until it has
// one byte more than it keeps (which shows that there are more), and
// returns not_a_number, or read_error where reading the rest failed: the
// run stops after such an error anyway. The verdict is already known, so
// it keeps only what has arrived.
[[gnu::noinline]] read_status refuse_token(number_reader& r, const char* prefix,
                                           std::size_t size) {
  char bytes[token_limit + 1];  // one more shows that there are more
  size = std::min(size, sizeof bytes);
  std::memcpy(bytes, prefix, size);
  int c;
  while (size <= token_limit && (c = peek(r, wait::never)) >= 0 &&
         !ends_number(static_cast<unsigned char>(c))) {
    bytes[size++] = static_cast<char>(c);
    ++r.pos;
  }
  keep_token(r, bytes, size);
  return r.read_errno != 0 ? read_status::read_error
                           : read_status::not_a_number;
}

// The token that starts at r.pos is not a number.
read_status refuse_token(number_reader& r) { return refuse_token(r, "", 0); }

// A number that spans blocks or has many digits, taken digit by digit.
struct long_number {
  std::uint64_t value;  // stops growing once it passes 2^32 - 1
  // For the token kept, one byte more than it holds, to tell that there
  // are more: the first digits but leading zeros, for a number too large,
  // and the first bytes as they stand, its '+' and zeros included, for a
  // number with something glued to it.
  char digits[token_limit + 1];
  std::size_t digits_kept;
  char token[token_limit + 1];
  std::size_t token_kept;
};

void keep_token_byte(long_number& num, unsigned char c) {
  if (num.token_kept < sizeof num.token)
    num.token[num.token_kept++] = static_cast<char>(c);
}

// Adds the digit c to num.
void add_digit(long_number& num, unsigned char c) {
  keep_token_byte(num, c);
  const unsigned d = c - '0';
  if (num.value == 0 && d == 0) return;  // leading zeros change nothing
  if (num.value <= UINT32_MAX) num.value = num.value * 10 + d;
  if (num.digits_kept < sizeof num.digits)
    num.digits[num.digits_kept++] = static_cast<char>(c);
}

// Reads on the number whose digits from begin to r.pos are in the block,
// after a '+' where plus is set.
[[gnu::noinline]] read_status finish_long_number(number_reader& r,
                                                 const char* begin, bool plus,
                                                 std::uint32_t& value) {
  long_number num{};
  if (plus) keep_token_byte(num, '+');
  for (const char* s = begin; s != r.pos; ++s)
    add_digit(num, static_cast<unsigned char>(*s));
  // Past 32 bits too the digits are read to their end, and the byte after
  // them waited for: a number with something glued to it is not a number,
  // whatever its size, and a pipe gives the same verdict as a file.
  int c;
  while ((c = peek(r)) >= 0 && is_digit(static_cast<unsigned char>(c))) {
    add_digit(num, static_cast<unsigned char>(c));
    ++r.pos;
  }
  if (r.read_errno != 0) return read_status::read_error;
  if (c >= 0 && !ends_number(static_cast<unsigned char>(c)))
    return refuse_token(r, num.token, num.token_kept);
  if (num.value > UINT32_MAX) {
    keep_token(r, num.digits, num.digits_kept);
    return read_status::too_large;
  }
  value = static_cast<std::uint32_t>(num.value);
  return read_status::number;
}

// What stands at r.pos is not a digit: a number with its '+', or not a
// number at all, such as one with a '-'.
[[gnu::noinline]] read_status read_signed(number_reader& r,
                                          std::uint32_t& value) {
  const char c = *r.pos;
  if (c != '+') return refuse_token(r);
  ++r.pos;
  const int next = peek(r);
  if (next < 0 || !is_digit(static_cast<unsigned char>(next)))
    return refuse_token(r, "+", 1);
  return finish_long_number(r, r.pos, true, value);
}

// The input ends on line, after the byte last: reports it on its last
// line, not on the empty one past a final line end.
read_status input_ends(number_reader& r, std::uint64_t line, char last) {
  r.error_line = line - (line > 1 && (last == '\n' || last == '\r'));
  return read_status::end_of_input;
}

// The white space before a number reached the end of the block: skips on
// through the next blocks, then reads the number there or reports the end
// of the input. Out of line, with the other rare paths, and called last, so
// that the common path keeps nothing live across it.
[[gnu::noinline]] read_status read_past_block(number_reader& r,
                                              std::uint64_t line,
                                              std::uint32_t& value) {
  for (;;) {
    if (!refill(r)) {
      r.line = line;
      if (r.read_errno != 0) return read_status::read_error;
      return input_ends(r, line, r.last_byte);
    }
    r.pos = skip_space(r.pos, line, r.last_byte == '\r');
    if (r.pos != r.end) break;
  }
  // What stands at r.pos is not white space, so this reads no further
  // block.
  r.line = line;
  return read_number_out_of_line(r, value);
}

}  // namespace

read_status read_value_count(number_reader& r, std::uint32_t& count) {
  r.error_line = 1;
  // The bytes of a byte order mark that stood there, for the message where
  // the mark goes on as none.
  char mark[4];
  std::size_t seen = 0;
  const auto next_is = [&](int byte) {
    if (peek(r) != byte) return false;
    mark[seen++] = static_cast<char>(byte);
    ++r.pos;
    return true;
  };
  if (next_is(0xEF)) {
    if (!next_is(0xBB) || !next_is(0xBF)) return refuse_token(r, mark, seen);
  } else if (next_is(0xFF) || next_is(0xFE)) {
    const int second = static_cast<unsigned char>(mark[0]) ^ 0x01;
    if (!next_is(second)) return refuse_token(r, mark, seen);
    // FF FE 00 00 starts UTF-32 in little-endian order.
    return second == 0xFE && next_is(0x00) && next_is(0x00)
               ? read_status::utf32_text
               : read_status::utf16_text;
  } else if (next_is(0x00)) {
    // Big-endian order: 00 00 FE FF, the mark of UTF-32; without a mark,
    // a character of ASCII after one NUL, UTF-16, after three, UTF-32.
    if (is_ascii_text(peek(r))) return read_status::utf16_text;
    if (next_is(0x00)) {
      if (next_is(0xFE)) {
        if (next_is(0xFF)) return read_status::utf32_text;
      } else if (next_is(0x00) && is_ascii_text(peek(r))) {
        return read_status::utf32_text;
      }
    }
    return refuse_token(r, mark, seen);
  } else if (r.read_errno != 0) {
    return read_status::read_error;
  }
  const read_status got = read_number(r, count);
  // Little-endian order without a mark: a character of ASCII, then a NUL,
  // which no number can be glued to, or three for UTF-32. Which of the two
  // it is, the fourth byte tells: it is waited for, however the first
  // ones arrived, unless the input ends before it.
  if (got == read_status::not_a_number && r.head_size >= 2 &&
      is_ascii_text(r.head[0]) && r.head[1] == 0) {
    while (r.head_size < sizeof r.head) {
      r.pos = r.end;
      if (peek(r) < 0) break;
    }
    return r.head_size == 4 && r.head[2] == 0 && r.head[3] == 0
               ? read_status::utf32_text
               : read_status::utf16_text;
  }
  return got;
}

void init_reader(number_reader& r, std::istream& in, input_kind source,
                 char* block, std::size_t block_size) {
  assert(block_size > 0);
  r.in = &in;
  r.source = source;
  r.block = block;
  r.block_size = block_size;
  std::memset(block, 0, reader_padding);
  r.pos = block;
  r.end = block;
  r.line = 1;
  r.last_byte = '\0';
  r.read_errno = 0;
  r.head_size = 0;
  r.error_line = 0;
  r.token_size = 0;
  r.token_cut = false;
}

read_status read_number_out_of_line(number_reader& r, std::uint32_t& value) {
  // The NUL after the data stops the skip, so the common case tests each
  // byte once and the end of the block only when a NUL turns up.
  std::uint64_t line = r.line;
  const char* p = skip_space(r.pos, line);
  if (*p == '\0' && p == r.end) return read_past_block(r, line, value);
  r.line = line;
  r.error_line = line;
  if (*p == end_of_text) {
    // The input ends there, as Windows' C runtime ends a text file.
    r.pos = p;
    return read_status::ctrl_z;
  }
  const char* begin = p;
  std::uint64_t v = 0;
  p = scan_digits(p, v);
  r.pos = p;
  if (p == begin) return read_signed(r, value);
  // Numbers that may go on in the next block, numbers of eleven digits or
  // more and numbers too large are taken digit by digit.
  if (p == r.end || v > UINT32_MAX)
    return finish_long_number(r, begin, false, value);
  if (!ends_number(static_cast<unsigned char>(*p)))
    return refuse_token(r, begin, static_cast<std::size_t>(p - begin));
  value = static_cast<std::uint32_t>(v);
  return read_status::number;
}
