#include "number_reader.h"

#include <bit>
#include <cassert>
#include <cerrno>
#include <cstring>

#include "noinline.h"

namespace {

constexpr bool is_space(unsigned char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

inline bool is_digit(unsigned char c) {
  return static_cast<unsigned>(c - '0') <= 9;
}

// Reads the next block. Returns false at the end of the input or on a read
// error, when pos stays at an empty block.
DIGIT_CENSUS_NOINLINE bool refill(number_reader& r) {
  if (r.end != r.block) r.last_byte = r.end[-1];
  const std::size_t got = std::fread(r.block, 1, r.block_size, r.file);
  std::memset(r.block + got, 0, reader_padding);
  r.pos = r.block;
  r.end = r.block + got;
  if (got == 0 && std::ferror(r.file)) r.read_errno = errno ? errno : EIO;
  return got != 0;
}

// Returns the byte at pos, reading the next block first where pos is at the
// end of this one, or -1 at the end of the input.
int peek(number_reader& r) {
  if (r.pos == r.end && !refill(r)) return -1;
  return static_cast<unsigned char>(*r.pos);
}

// Appends c to the excerpt at len, escaped where it is not printable ASCII.
void append_escaped(char* excerpt, std::size_t& len, unsigned char c) {
  if (c < 0x20 || c >= 0x7f) {
    static const char hex[] = "0123456789abcdef";
    const char esc[4] = {'\\', 'x', hex[c >> 4], hex[c & 15]};
    std::memcpy(excerpt + len, esc, 4);
    len += 4;
  } else {
    if (c == '"' || c == '\\') excerpt[len++] = '\\';
    excerpt[len++] = static_cast<char>(c);
  }
}

constexpr std::size_t excerpt_chars = number_reader::excerpt_chars;

// Quotes prefix and what follows it up to the next white space into the
// excerpt, consuming it: the run stops after such an error anyway.
void take_excerpt(number_reader& r, const char* prefix) {
  std::size_t len = 0;
  std::size_t chars = 0;
  r.excerpt[len++] = '"';
  for (const char* s = prefix; *s != '\0'; ++s, ++chars)
    append_escaped(r.excerpt, len, static_cast<unsigned char>(*s));
  int c;
  while ((c = peek(r)) >= 0 && !is_space(static_cast<unsigned char>(c))) {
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

DIGIT_CENSUS_NOINLINE read_status not_a_number(number_reader& r,
                                               const char* prefix) {
  take_excerpt(r, prefix);
  return r.read_errno != 0 ? read_status::read_error
                           : read_status::not_a_number;
}

// A number that spans blocks or has many digits, taken digit by digit.
struct long_number {
  std::uint64_t value = 0;  // stops growing once it passes 2^32 - 1
  char digits[excerpt_chars + 1] = {};
  std::size_t shown = 0;
  bool cut = false;

  void add(unsigned char c) {
    const unsigned d = c - '0';
    if (value == 0 && d == 0) return;  // leading zeros change nothing
    if (value <= UINT32_MAX) value = value * 10 + d;
    if (shown < excerpt_chars)
      digits[shown++] = static_cast<char>(c);
    else
      cut = true;
  }
};

DIGIT_CENSUS_NOINLINE read_status finish_long_number(number_reader& r,
                                                     const char* begin,
                                                     std::uint32_t& value) {
  long_number num;
  for (const char* s = begin; s != r.pos; ++s)
    num.add(static_cast<unsigned char>(*s));
  int c;
  while ((c = peek(r)) >= 0 && is_digit(static_cast<unsigned char>(c))) {
    num.add(static_cast<unsigned char>(c));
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

// Returns how many of the eight bytes of w, from the lowest, are decimal
// digits before the first that is not. Digits turn into 0 to 9 under the
// xor; a byte above 9 then reaches bit 7 with 0x76 added. A carry out of a
// byte can only spoil the bytes after one that is not a digit.
inline int leading_digits(std::uint64_t w) {
  const std::uint64_t t = w ^ 0x3030303030303030;
  const std::uint64_t flags =
      ((t + 0x7676767676767676) | t) & 0x8080808080808080;
  return flags == 0 ? 8 : std::countr_zero(flags) / 8;
}

// The value of eight digit bytes, the first in the lowest byte: pairs,
// then groups of four, then all eight, one multiplication each.
inline std::uint32_t eight_digits_value(std::uint64_t w) {
  w = ((w & 0x0F0F0F0F0F0F0F0F) * 2561) >> 8;
  w = ((w & 0x00FF00FF00FF00FF) * 6553601) >> 16;
  return static_cast<std::uint32_t>(
      ((w & 0x0000FFFF0000FFFF) * 42949672960001) >> 32);
}

// The value of the first k digits of w, 1 <= k <= 8: shifted up, the
// bytes below them read as leading zeros.
inline std::uint32_t digits_value(std::uint64_t w, int k) {
  assert(k >= 1 && k <= 8);
  return eight_digits_value(w << (8 * (8 - k)));
}

// The value of the first k digits of w, 0 <= k <= 2: a number of nine or
// ten digits leaves one or two after the first eight, too few to pay for
// the eight-digit sum.
inline std::uint32_t up_to_two_digits_value(std::uint64_t w, int k) {
  assert(k >= 0 && k <= 2);
  // Shifted up, the bytes below the k digits read as leading zeros; the
  // first digit ends in the upper byte, weighing 10 where there are two.
  const std::uint32_t two =
      (static_cast<std::uint32_t>(w) & 0x0F0F) << (16 - 8 * k) & 0xFFFF;
  return (two & 0xFF) * 10 + (two >> 8);
}

// 10^k for the one or two digits that may follow the first eight.
constexpr std::uint32_t power_of_ten[3] = {1, 10, 100};

// What stands at r.pos is not a digit: a number with its '+', or not a
// number at all.
DIGIT_CENSUS_NOINLINE read_status read_signed(number_reader& r,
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

// For each byte: 0 where it is not white space, 1 where it is, 3 for '\n',
// whose upper bit counts a line: one lookup where two comparisons and a
// test for '\n' would be needed.
struct space_table {
  unsigned char of[256];
  constexpr space_table() : of() {
    for (int c = 0; c < 256; ++c)
      of[c] = c == '\n' ? 3 : is_space(static_cast<unsigned char>(c)) ? 1 : 0;
  }
};
constexpr space_table space_class;

// Returns the first byte from p on that is not white space, adding the
// line ends it passes to line.
inline const char* skip_space(const char* p, unsigned long& line) {
  unsigned cls;
  while ((cls = space_class.of[static_cast<unsigned char>(*p)]) != 0) {
    line += cls >> 1;
    ++p;
  }
  return p;
}

// The white space before a number reached the end of the block: skips on
// through the next blocks, then reads the number there or reports the end
// of the input. Out of line, with the other rare paths, and called last, so
// that the common path keeps nothing live across it.
DIGIT_CENSUS_NOINLINE read_status read_past_block(number_reader& r,
                                                  unsigned long line,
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
  return read_number(r, value);
}

}  // namespace

void init_reader(number_reader& r, std::FILE* file, char* block,
                 std::size_t block_size) {
  assert(block_size > 0);
  r.file = file;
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

read_status read_number(number_reader& r, std::uint32_t& value) {
  // The NULs after the data stop the skip, so the common case tests
  // each byte once and the end of the block only when a NUL turns up.
  unsigned long line = r.line;
  const char* p = skip_space(r.pos, line);
  if (*p == '\0' && p == r.end) return read_past_block(r, line, value);
  r.line = line;
  r.error_line = line;
  // Eight bytes at a time: a value has at most ten digits, so two looks
  // take all of it, and the padding makes them safe at the end of a block.
  // Eleven digits or more take the careful path.
  const char* begin = p;
  std::uint64_t w = load_eight(p);
  int k = leading_digits(w);
  if (k == 0) {
    r.pos = p;
    return read_signed(r, value);
  }
  std::uint64_t v = digits_value(w, k);
  p += k;
  if (k == 8) {
    w = load_eight(p);
    k = leading_digits(w);
    if (k > 2) {
      r.pos = p;
      return finish_long_number(r, begin, value);
    }
    v = v * power_of_ten[k] + up_to_two_digits_value(w, k);
    p += k;
  }
  r.pos = p;
  // Numbers that may go on in the next block and numbers too large take
  // the careful path.
  if (p == r.end || v > UINT32_MAX) return finish_long_number(r, begin, value);
  value = static_cast<std::uint32_t>(v);
  return read_status::number;
}
