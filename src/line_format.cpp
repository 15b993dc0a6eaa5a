#include "line_format.h"

#include <cassert>
#include <cstring>

#include "decimal_fraction.h"
#include "noinline.h"

namespace {

// Every table the formatter reads, in one object, so that one base address
// serves all the lookups of a line.
struct digit_tables {
  char pairs[100][2];    // "00" to "99"
  char quads[10000][4];  // "0000" to "9999": a group of four per lookup
                         // halves the work of pairs
  // The digits of a number of eight to ten digits above its last eight,
  // 0 to 42, after the two spaces that stand before every count of a line
  // but the first, and how many digits there are: none for 0, one for 1 to
  // 9, two for 10 to 42. All four bytes are copied; the next digits
  // overwrite what is not part of the number.
  char gap_and_top[43][4];
  unsigned char top_length[43];

  constexpr digit_tables() : pairs(), quads(), gap_and_top(), top_length() {
    for (int i = 0; i < 100; ++i) {
      pairs[i][0] = static_cast<char>('0' + i / 10);
      pairs[i][1] = static_cast<char>('0' + i % 10);
    }
    for (int i = 0; i < 10000; ++i) {
      quads[i][0] = static_cast<char>('0' + i / 1000);
      quads[i][1] = static_cast<char>('0' + i / 100 % 10);
      quads[i][2] = static_cast<char>('0' + i / 10 % 10);
      quads[i][3] = static_cast<char>('0' + i % 10);
    }
    for (int i = 0; i < 43; ++i) {
      gap_and_top[i][0] = ' ';
      gap_and_top[i][1] = ' ';
      gap_and_top[i][2] = static_cast<char>('0' + (i < 10 ? i : i / 10));
      gap_and_top[i][3] = static_cast<char>(i < 10 ? '_' : '0' + i % 10);
      top_length[i] = i == 0 ? 0 : i < 10 ? 1 : 2;
    }
  }
};
constexpr digit_tables tables;

constexpr std::size_t gap_size = 2;

inline char* write_pair(std::uint32_t pair, char* out) {
  std::memcpy(out, tables.pairs[pair], 2);
  return out + 2;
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

// Integer division is slow, so n is turned once into a fixed point
// fraction n / 10^k, with a multiplier rounded up far enough that the error
// never reaches a digit, and digits are peeled off the fraction by
// multiplying it by 100 or 10^4.

// Writes n < 10^7; the counts of most values are longer. A 32 x 32 -> 64
// bit product is one instruction on x86 in 32-bit mode too.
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

// Writes the top digits of n >= 10^7, top = n / 10^8, behind the gap if
// there is one.
template <bool with_gap>
inline char* write_top_digits(std::size_t top, char* out) {
  assert(top < 43);
  if constexpr (with_gap) {
    std::memcpy(out, tables.gap_and_top[top], 4);
    return out + gap_size + tables.top_length[top];
  } else {
    std::memcpy(out, tables.gap_and_top[top] + gap_size, 2);
    return out + tables.top_length[top];
  }
}

#if defined(DIGIT_CENSUS_DECIMAL_FRACTION)
// Writes n >= 10^7 from n / 10^8 in 64.64 fixed point, where the 32.32
// path needs a shift and a truncation for each group of digits.
template <bool with_gap>
inline char* write_long_decimal(std::uint32_t n, char* out) {
  assert(n >= 10000000);
  uint128 f = over_10e8(n);
  out = write_top_digits<with_gap>(static_cast<std::size_t>(f >> 64), out);
  std::memcpy(out, tables.quads[next_digits(f, 10000)], 4);
  std::memcpy(out + 4, tables.quads[next_digits(f, 10000)], 4);
  return out + 8;
}
#else
// Writes n >= 10^7 with 32 x 32 -> 64 bit products only: n / 10^8 in 32.32
// fixed point. The multiplier's excess puts the product at most 31 units
// above the exact value, the truncation up to one below, and one more unit
// makes the error positive: below the 42 units (2^32 / 10^8) that would
// change the last digit.
template <bool with_gap>
inline char* write_long_decimal(std::uint32_t n, char* out) {
  assert(n >= 10000000);
  std::uint64_t f = ((std::uint64_t{n} * 1441151881) >> 25) + 1;  // 2^57 / 10^8
  out = write_top_digits<with_gap>(static_cast<std::size_t>(f >> 32), out);
  f = static_cast<std::uint64_t>(static_cast<std::uint32_t>(f)) * 10000;
  std::memcpy(out, tables.quads[static_cast<std::size_t>(f >> 32)], 4);
  f = static_cast<std::uint64_t>(static_cast<std::uint32_t>(f)) * 10000;
  std::memcpy(out + 4, tables.quads[static_cast<std::size_t>(f >> 32)], 4);
  return out + 8;
}
#endif

// Writes n, behind the gap of two spaces if with_gap is set.
template <bool with_gap>
inline char* write_count(std::uint32_t n, char* out) {
  if (n < 10000000) [[unlikely]] {
    if constexpr (with_gap) {
      std::memcpy(out, "  ", gap_size);
      out += gap_size;
    }
    return write_short_decimal(n, out);
  }
  return write_long_decimal<with_gap>(n, out);
}

}  // namespace

char* write_decimal(std::uint32_t n, char* out) {
  return write_count<false>(n, out);
}

char* format_line(const std::uint32_t* counts, char* out) {
  // Spelled out ten times: as a loop it measured slower. The two
  // spaces after a count go out with the next one, the top digits' copy
  // carrying them, and after the last with the line end.
  out = write_count<false>(counts[0], out);
  out = write_count<true>(counts[1], out);
  out = write_count<true>(counts[2], out);
  out = write_count<true>(counts[3], out);
  out = write_count<true>(counts[4], out);
  out = write_count<true>(counts[5], out);
  out = write_count<true>(counts[6], out);
  out = write_count<true>(counts[7], out);
  out = write_count<true>(counts[8], out);
  out = write_count<true>(counts[9], out);
  std::memcpy(out, "  \n", 3);
  return out + 3;
}

char* format_long_line(const std::uint32_t* counts, char* out) {
  // Without the tests for short counts the compiler keeps the multipliers
  // and the tables' address in registers across the ten.
  out = write_long_decimal<false>(counts[0], out);
  for (int d = 1; d < 10; ++d) out = write_long_decimal<true>(counts[d], out);
  std::memcpy(out, "  \n", 3);
  return out + 3;
}
