#ifndef DIGIT_CENSUS_DIGIT_TALLY_H
#define DIGIT_CENSUS_DIGIT_TALLY_H

#include <cstdint>

// Uses of each decimal digit 0..9. count_digits adds to it; its caller
// clears it between values.
alignas(16) extern std::uint32_t digit_counts[10];

// The largest n for which every count over 1..n fits in 32 bits: digit 1 is
// used exactly 4294967295 times there.
inline constexpr std::uint32_t max_exact_value = 3614311278u;

// Adds to digit_counts[d], for every digit d, the number of times d is used
// in writing 1, 2, ..., n in decimal without leading zeros. Exact for
// n <= max_exact_value; leaves the table unchanged for n == 0.
void count_digits(std::uint32_t n);

// The ways count_digits works, each for the tests to hold against the
// others: by differences, the plain form and a build without SSE2's, for
// 1 <= n <= max_exact_value; and, on SSE2 builds, in vector registers for
// 1 <= n < vector_tally_below, and by differences with each pass written
// out for 1 <= n <= max_exact_value, which they take from there.
void count_digits_by_differences(std::uint32_t n);
#if defined(__SSE2__)
inline constexpr std::uint32_t vector_tally_below = 100000;
void count_digits_in_vectors(std::uint32_t n);
void count_digits_pass_by_pass(std::uint32_t n);
#endif

#endif
