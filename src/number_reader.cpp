#include "number_reader.h"

#include <cassert>
#include <cerrno>
#include <cstring>

#include "shown_bytes.h"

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
  if (got == 0 && r.in->bad()) r.read_errno = errno ? errno : EIO;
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

// Appends c to the excerpt at len as a message shows it, with the quote
// that encloses the excerpt escaped too.
void append_escaped(char* excerpt, std::size_t& len, unsigned char c) {
  if (c == '"') excerpt[len++] = '\\';
  len = static_cast<std::size_t>(write_shown_byte(c, excerpt + len) - excerpt);
}

constexpr std::size_t excerpt_chars = number_reader::excerpt_chars;

// Quotes prefix and what follows it up to the next white space into the
// excerpt, consuming it: the run stops after such an error anyway. The
// verdict is already known, so it quotes only what has arrived.
void take_excerpt(number_reader& r, const char* prefix) {
  std::size_t len = 0;
  std::size_t chars = 0;
  r.excerpt[len++] = '"';
  for (const char* s = prefix; *s != '\0'; ++s, ++chars)
    append_escaped(r.excerpt, len, static_cast<unsigned char>(*s));
  int c;
  while ((c = peek(r, wait::never)) >= 0 &&
         !is_space(static_cast<unsigned char>(c))) {
    if (chars == excerpt_chars) {
      std::memcpy(r.excerpt + len, "...", 3);
      len += 3;
      break;
    }
    append_escaped(r.excerpt, len, static_cast<unsigned char>(c));
    ++chars;
    ++r.pos;
  }
  r.excerpt[len++] = '"';
  r.excerpt[len] = '\0';
  assert(len < sizeof r.excerpt);
}

[[gnu::noinline]] read_status not_a_number(number_reader& r,
                                           const char* prefix) {
  take_excerpt(r, prefix);
  return r.read_errno != 0 ? read_status::read_error
                           : read_status::not_a_number;
}

// A number that spans blocks or has many digits, taken digit by digit.
struct long_number {
  std::uint64_t value;             // stops growing once it passes 2^32 - 1
  char digits[excerpt_chars + 1];  // the first ones, for the message
  std::size_t shown;
  bool cut;  // more digits than shown
};

// Adds the digit c to num.
void add_digit(long_number& num, unsigned char c) {
  const unsigned d = c - '0';
  if (num.value == 0 && d == 0) return;  // leading zeros change nothing
  if (num.value <= UINT32_MAX) num.value = num.value * 10 + d;
  if (num.shown < excerpt_chars)
    num.digits[num.shown++] = static_cast<char>(c);
  else
    num.cut = true;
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
    std::snprintf(r.excerpt, sizeof r.excerpt, "\"%s%s\"", num.digits,
                  num.cut ? "..." : "");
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
    return not_a_number(r, "-");
  }
  if (c != '+') return not_a_number(r, "");
  ++r.pos;
  const int next = peek(r);
  if (next < 0 || !is_digit(static_cast<unsigned char>(next)))
    return not_a_number(r, "+");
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
  return read_number_carefully(r, value);
}

}  // namespace

read_status skip_byte_order_mark(number_reader& r) {
  r.error_line = 1;
  const int first = peek(r);
  if (first == 0xEF) {
    ++r.pos;
    if (peek(r) != 0xBB) return not_a_number(r, "\xEF");
    ++r.pos;
    if (peek(r) != 0xBF) return not_a_number(r, "\xEF\xBB");
    ++r.pos;
    return read_status::number;
  }
  if (first == 0xFF || first == 0xFE) {
    ++r.pos;
    const char mark[2] = {static_cast<char>(first), '\0'};
    if (peek(r) != (first ^ 0x01)) return not_a_number(r, mark);
    return read_status::utf16_text;
  }
  return r.read_errno != 0 ? read_status::read_error : read_status::number;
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

read_status read_number_carefully(number_reader& r, std::uint32_t& value) {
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
