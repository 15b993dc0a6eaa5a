#include "line_format.h"

#include <cassert>
#include <cstring>

#include "noinline.h"

namespace {

constexpr char digit_pairs[] =
    "0001020304050607080910111213141516171819"
    "2021222324252627282930313233343536373839"
    "4041424344454647484950515253545556575859"
    "6061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The digits of a number of eight to ten digits above its last eight,
// 0 to 42, and how many there are: none for 0, one for 1 to 9, two for 10
// to 42. Two bytes are always copied; the next digits overwrite what is
// not part of the number.
struct top_digits_table {
  char text[43][2];
  unsigned char length[43];
  constexpr top_digits_table() : text(), length() {
    for (int i = 0; i < 43; ++i) {
      text[i][0] = static_cast<char>('0' + (i < 10 ? i : i / 10));
      text[i][1] = static_cast<char>(i < 10 ? '_' : '0' + i % 10);
      length[i] = i == 0 ? 0 : i < 10 ? 1 : 2;
    }
  }
};
constexpr top_digits_table top_digits;

// "0000" to "9999": counts mostly have nine or ten digits, and a group of
// four per lookup halves the work of pairs.
struct digit_quads_table {
  char text[4 * 10000];
  constexpr digit_quads_table() : text() {
    for (int i = 0; i < 10000; ++i) {
      text[4 * i] = static_cast<char>('0' + i / 1000);
      text[4 * i + 1] = static_cast<char>('0' + i / 100 % 10);
      text[4 * i + 2] = static_cast<char>('0' + i / 10 % 10);
      text[4 * i + 3] = static_cast<char>('0' + i % 10);
    }
  }
};
constexpr digit_quads_table digit_quads;

inline char* write_pair(std::uint32_t pair, char* out) {
  std::memcpy(out, digit_pairs + 2 * pair, 2);
  return out + 2;
}

inline char* write_quad(std::uint32_t quad, char* out) {
  std::memcpy(out, digit_quads.text + 4 * quad, 4);
  return out + 4;
}

// Writes the top one or two digits, the integer part of the 32.32 fixed
// point number f, as two digits if two_digits is set.
inline char* write_top(std::uint64_t f, bool two_digits, char* out) {
  const auto top = static_cast<std::uint32_t>(f >> 32);
  if (two_digits) return write_pair(top, out);
  *out = static_cast<char>('0' + top);
  return out + 1;
}

// Writes the next two digits of the fraction of f and leaves f holding the
// fraction that remains.
inline char* write_next_pair(std::uint64_t& f, char* out) {
  f = static_cast<std::uint64_t>(static_cast<std::uint32_t>(f)) * 100;
  return write_pair(static_cast<std::uint32_t>(f >> 32), out);
}

// Integer division is slow, so n is turned once into a 32.32 fixed point
// fraction n / 10^k, with a multiplier rounded up far enough that the error
// never reaches a digit, and digits are peeled off the fraction by
// multiplying it by 100 or 10^4. A 32 x 32 -> 64 bit product is one
// instruction on x86 in 32-bit mode too.

// Writes n < 10^7; the counts of most values are longer.
DIGIT_CENSUS_NOINLINE char* write_short_decimal(std::uint32_t n, char* out) {
  assert(n < 10000000);
  if (n < 100) {
    if (n < 10) {
      *out = static_cast<char>('0' + n);
      return out + 1;
    }
    return write_pair(n, out);
  }
  if (n < 1000000) {
    if (n < 10000) {
      std::uint64_t f = std::uint64_t{n} * 42949673;  // 2^32 / 10^2
      out = write_top(f, n >= 1000, out);
      return write_next_pair(f, out);
    }
    std::uint64_t f = std::uint64_t{n} * 429497;  // 2^32 / 10^4
    out = write_top(f, n >= 100000, out);
    out = write_next_pair(f, out);
    return write_next_pair(f, out);
  }
  std::uint64_t f = (std::uint64_t{n} * 281474978) >> 16;  // 2^48 / 10^6
  out = write_top(f, false, out);  // seven digits: the top one is alone
  out = write_next_pair(f, out);
  out = write_next_pair(f, out);
  return write_next_pair(f, out);
}

inline char* write_any_decimal(std::uint32_t n, char* out) {
  if (n < 10000000) [[unlikely]]
    return write_short_decimal(n, out);
  // n / 10^8 in 32.32 fixed point. The multiplier's excess puts the
  // product at most 31 units above the exact value, the truncation up to
  // one below, and one more unit makes the error positive: below the 42
  // units (2^32 / 10^8) that would change the last digit.
  std::uint64_t f = ((std::uint64_t{n} * 1441151881) >> 25) + 1;  // 2^57 / 10^8
  const auto top = static_cast<std::uint32_t>(f >> 32);
  std::memcpy(out, top_digits.text[top], 2);
  out += top_digits.length[top];
  f = static_cast<std::uint64_t>(static_cast<std::uint32_t>(f)) * 10000;
  out = write_quad(static_cast<std::uint32_t>(f >> 32), out);
  f = static_cast<std::uint64_t>(static_cast<std::uint32_t>(f)) * 10000;
  return write_quad(static_cast<std::uint32_t>(f >> 32), out);
}

// Writes n and the two spaces that follow each count.
inline char* write_count(std::uint32_t n, char* out) {
  out = write_any_decimal(n, out);
  std::memcpy(out, "  ", 2);
  return out + 2;
}

}  // namespace

char* write_decimal(std::uint32_t n, char* out) {
  return write_any_decimal(n, out);
}

char* format_line(const std::uint32_t* counts, char* out) {
  // Spelled out ten times: a loop costs each count a third more.
  out = write_count(counts[0], out);
  out = write_count(counts[1], out);
  out = write_count(counts[2], out);
  out = write_count(counts[3], out);
  out = write_count(counts[4], out);
  out = write_count(counts[5], out);
  out = write_count(counts[6], out);
  out = write_count(counts[7], out);
  out = write_count(counts[8], out);
  out = write_count(counts[9], out);
  *out = '\n';
  return out + 1;
}
