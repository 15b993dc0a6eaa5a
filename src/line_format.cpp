#include "line_format.h"

#include <cstring>

namespace {

constexpr char digit_pairs[] =
    "0001020304050607080910111213141516171819"
    "2021222324252627282930313233343536373839"
    "4041424344454647484950515253545556575859"
    "6061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

inline char* write_pair(std::uint32_t pair, char* out) {
  std::memcpy(out, digit_pairs + 2 * pair, 2);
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

}  // namespace

// Integer division is slow, so each length class turns n once into a 32.32
// fixed point fraction n / 10^k, with a multiplier rounded up far enough
// that the error never reaches a digit, and then peels two digits off the
// fraction per multiplication by 100. A 32 x 32 -> 64 bit product is one
// instruction on x86 in 32-bit mode too.
char* write_decimal(std::uint32_t n, char* out) {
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
  if (n < 100000000) {
    std::uint64_t f = (std::uint64_t{n} * 281474978) >> 16;  // 2^48 / 10^6
    out = write_top(f, n >= 10000000, out);
    out = write_next_pair(f, out);
    out = write_next_pair(f, out);
    return write_next_pair(f, out);
  }
  // Ten digits need more precision than one 64-bit product gives, so the
  // top one or two go first and the other eight take the path above.
  const std::uint32_t top = n / 100000000;
  out = write_top(std::uint64_t{top} << 32, top >= 10, out);
  // Unlike above, the other eight may start with zeros, where the product
  // alone can fall short of n / 10^6; one more unit covers that.
  std::uint64_t f = ((std::uint64_t{n - top * 100000000} * 281474978) >> 16) + 1;
  out = write_pair(static_cast<std::uint32_t>(f >> 32), out);
  out = write_next_pair(f, out);
  out = write_next_pair(f, out);
  return write_next_pair(f, out);
}

char* format_line(const std::uint32_t* counts, char* out) {
  for (int d = 0; d < 10; ++d) {
    out = write_decimal(counts[d], out);
    std::memcpy(out, "  ", 2);
    out += 2;
  }
  *out = '\n';
  return out + 1;
}
