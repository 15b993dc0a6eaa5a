#ifndef DIGIT_CENSUS_DECIMAL_FRACTION_H
#define DIGIT_CENSUS_DECIMAL_FRACTION_H

#include <cstdint>

// Where the compiler has 64 x 64 -> 128 bit products, the decimal digits of
// a 32-bit n come from n / 10^8 as a 64.64 fixed point number: each
// multiplication leaves the next digits in its high half and the fraction
// that remains in its low half, with no division.
#if defined(__SIZEOF_INT128__)
#define DIGIT_CENSUS_DECIMAL_FRACTION 1

__extension__ typedef unsigned __int128 uint128;

// Returns n / 10^8 in 64.64 fixed point, n / 10^8 itself in the high half.
// The multiplier is 2^64 / 10^8 rounded up; its excess, times n and then
// by the 10^8 that the digits of the fraction take out, stays below
// 2^64 / 40 and never reaches a digit.
inline uint128 over_10e8(std::uint32_t n) {
  constexpr std::uint64_t one_over_10e8 = 184467440738;  // 2^64 / 10^8
  return uint128{n} * one_over_10e8;
}

// Returns the next k digits of the fraction in f, where scale is 10^k, and
// leaves in f the fraction that remains.
inline std::uint32_t next_digits(uint128& f, std::uint32_t scale) {
  f = uint128{static_cast<std::uint64_t>(f)} * scale;
  return static_cast<std::uint32_t>(f >> 64);
}
#endif

#endif
