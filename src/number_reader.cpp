#include "number_reader.h"

#include <cassert>
#include <cstring>

#include "messages.h"

namespace {

using namespace decimal_scan;

inline bool is_digit(unsigned char c) {
  return digit_value(static_cast<char>(c)) <= 9;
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
  // readsome takes only what has already arrived, so that a pipe that stays
  // open is never waited on for more than the number at hand; where nothing
  // has arrived, peek waits for the next byte or finds the end.
  std::streamsize got = r.in->readsome(r.block, size);
  if (got == 0 && how == wait::for_more &&
      r.in->peek() != std::istream::traits_type::eof())
    got = r.in->readsome(r.block, size);
  if (got == 0 && r.in->bad()) r.read_errno = failure_errno();
  const auto length = static_cast<std::size_t>(got);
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

constexpr std::size_t excerpt_chars = number_reader::excerpt_chars;

// Sets the excerpt to the size bytes as a message shows them, quoted.
void quote_excerpt(number_reader& r, const char* bytes, std::size_t size) {
  char* out = r.excerpt;
  *out++ = '"';
  out = write_shown_text(bytes, size, excerpt_chars, '"', out);
  *out++ = '"';
  *out = '\0';
  assert(out < r.excerpt + sizeof r.excerpt);
}

// Quotes prefix and what follows it up to the next white space into the
// excerpt, consuming it, and returns not_a_number, or read_error where
// reading the rest failed: the run stops after such an error anyway. The
// verdict is already known, so it quotes only what has arrived.
[[gnu::noinline]] read_status refuse_token(number_reader& r,
                                           const char* prefix) {
  char bytes[excerpt_chars + 1];  // one more shows that there are more
  std::size_t size = 0;
  for (const char* s = prefix; *s != '\0'; ++s) bytes[size++] = *s;
  int c;
  while (size <= excerpt_chars && (c = peek(r, wait::never)) >= 0 &&
         !is_space(static_cast<unsigned char>(c))) {
    bytes[size++] = static_cast<char>(c);
    ++r.pos;
  }
  quote_excerpt(r, bytes, size);
  return r.read_errno != 0 ? read_status::read_error
                           : read_status::not_a_number;
}

// A number that spans blocks or has many digits, taken digit by digit.
struct long_number {
  std::uint64_t value;  // stops growing once it passes 2^32 - 1
  // The first digits but leading zeros, for the message: one more than
  // it shows, to tell that there are more.
  char digits[excerpt_chars + 1];
  std::size_t kept;
};

// Adds the digit c to num.
void add_digit(long_number& num, unsigned char c) {
  const unsigned d = c - '0';
  if (num.value == 0 && d == 0) return;  // leading zeros change nothing
  if (num.value <= UINT32_MAX) num.value = num.value * 10 + d;
  if (num.kept <= excerpt_chars) num.digits[num.kept++] = static_cast<char>(c);
}

[[gnu::noinline]] read_status finish_long_number(number_reader& r,
                                                 const char* begin,
                                                 std::uint32_t& value) {
  long_number num{};
  for (const char* s = begin; s != r.pos; ++s)
    add_digit(num, static_cast<unsigned char>(*s));
  // Past 32 bits the number is too large whatever follows: the rest of its
  // digits are only quoted, and only those that have arrived.
  int c;
  while ((c = peek(r, num.value > UINT32_MAX ? wait::never : wait::for_more)) >=
             0 &&
         is_digit(static_cast<unsigned char>(c))) {
    add_digit(num, static_cast<unsigned char>(c));
    ++r.pos;
  }
  if (r.read_errno != 0) return read_status::read_error;
  if (num.value > UINT32_MAX) {
    quote_excerpt(r, num.digits, num.kept);
    return read_status::too_large;
  }
  value = static_cast<std::uint32_t>(num.value);
  return read_status::number;
}

// What stands at r.pos is not a digit: a number with its '+', or not a
// number at all.
[[gnu::noinline]] read_status read_signed(number_reader& r,
                                          std::uint32_t& value) {
  const char c = *r.pos;
  if (c == '-') {
    ++r.pos;
    return refuse_token(r, "-");
  }
  if (c != '+') return refuse_token(r, "");
  ++r.pos;
  const int next = peek(r);
  if (next < 0 || !is_digit(static_cast<unsigned char>(next)))
    return refuse_token(r, "+");
  return finish_long_number(r, r.pos, value);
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
      // The input ended: point at its last line, not past its last '\n'.
      r.error_line = line - (line > 1 && r.last_byte == '\n');
      return read_status::end_of_input;
    }
    r.pos = skip_space(r.pos, line);
    if (r.pos != r.end) break;
  }
  // What stands at r.pos is not white space, so this reads no further
  // block.
  r.line = line;
  return read_number_out_of_line(r, value);
}

}  // namespace

read_status read_count(number_reader& r, std::uint32_t& count) {
  r.error_line = 1;
  const int first = peek(r);
  if (first == 0xEF) {
    ++r.pos;
    if (peek(r) != 0xBB) return refuse_token(r, "\xEF");
    ++r.pos;
    if (peek(r) != 0xBF) return refuse_token(r, "\xEF\xBB");
    ++r.pos;
  } else if (first == 0xFF || first == 0xFE) {
    ++r.pos;
    const char mark[2] = {static_cast<char>(first), '\0'};
    if (peek(r) != (first ^ 0x01)) return refuse_token(r, mark);
    return read_status::utf16_text;
  } else if (r.read_errno != 0) {
    return read_status::read_error;
  }
  return read_number(r, count);
}

void init_reader(number_reader& r, std::istream& in, char* block,
                 std::size_t block_size) {
  assert(block_size > 0);
  r.in = &in;
  r.block = block;
  r.block_size = block_size;
  std::memset(block, 0, reader_padding);
  r.pos = block;
  r.end = block;
  r.line = 1;
  r.last_byte = '\0';
  r.read_errno = 0;
  r.error_line = 0;
  r.excerpt[0] = '\0';
}

read_status read_number_out_of_line(number_reader& r, std::uint32_t& value) {
  // The NUL after the data stops the skip, so the common case tests each
  // byte once and the end of the block only when a NUL turns up.
  std::uint64_t line = r.line;
  const char* p = skip_space(r.pos, line);
  if (*p == '\0' && p == r.end) return read_past_block(r, line, value);
  r.line = line;
  r.error_line = line;
  const char* begin = p;
  std::uint64_t v = 0;
  p = scan_digits(p, v);
  r.pos = p;
  if (p == begin) return read_signed(r, value);
  // Numbers that may go on in the next block, numbers of eleven digits or
  // more and numbers too large are taken digit by digit.
  if (p == r.end || v > UINT32_MAX) return finish_long_number(r, begin, value);
  value = static_cast<std::uint32_t>(v);
  return read_status::number;
}
